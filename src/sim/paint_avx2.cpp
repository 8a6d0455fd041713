#define PAINT_LANES 8
#define PAINT_KERNEL PaintBlocksAvx2
#include "paint.inc"

// Painting through byte shuffles. A permute across a whole 256-bit vector
// (the palette lookup of the blocks above) costs about four times a shuffle
// within 128-bit halves on processors that split 256-bit vectors, so here no
// 32-bit count is looked up or transposed: the counts of 8 columns x 4 rows
// are narrowed to bytes, and each row of 8 pixels is built from them with two
// in-half byte shuffles, one that spreads a pixel's count over its bytes and
// one that looks each byte up in a 16-byte table of the palette's channels.

namespace {

constexpr int QUAD = 4;  // rows narrowed at a time; a row of W pixels is one vector
static_assert(BAND_ROWS % QUAD == 0, "blocks must tile a band");  // the bands of the blocks above

typedef std::uint8_t Bytes __attribute__((vector_size(32)));

// Rows y to y + 3 of columns x to x + 7 as bytes, counts above 4 taken as 4:
// byte 4c + r of half h is column x + 4h + c at row y + r.
inline Bytes CountBytes(const Grid& g, int x, int y) {
    __m256i run[4];
    for (int c = 0; c < 4; ++c) run[c] = (__m256i)LoadHalves(&g[x + c + 1][y + 1], &g[x + c + 5][y + 1]);
    // Saturating packs: counts are never negative, and any count above 255 stays above 4.
    const Bytes bytes =
        (Bytes)_mm256_packus_epi16(_mm256_packs_epi32(run[0], run[1]), _mm256_packs_epi32(run[2], run[3]));
    // The smaller of each byte and 4 as the byte less what it has above 4
    // (a saturating subtraction): GCC makes a compare and a blend of the
    // generic minimum.
    return bytes - (Bytes)_mm256_subs_epu8((__m256i)bytes, _mm256_set1_epi8(PALETTE_SIZE - 1));
}

// Byte 5k + i is byte k (blue, green, red) of entry i; byte 15 the alpha
// every entry shares.
inline __m256i ChannelTable(const CColor* palette) {
    alignas(16) std::uint8_t table[16];
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        table[i] = palette[i].blue;
        table[PALETTE_SIZE + i] = palette[i].green;
        table[2 * PALETTE_SIZE + i] = palette[i].red;
    }
    table[15] = palette[0].alpha;
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

bool SameAlpha(const CColor* palette) {
    for (int i = 1; i < PALETTE_SIZE; ++i)
        if (palette[i].alpha != palette[0].alpha) return false;
    return true;
}

// Row r of a block of bytes as 8 pixels: each pixel's count to its blue,
// green and red bytes (the -1 leaves a zero in its alpha byte), offset into
// the table's channels, then looked up.
inline __m256i RowPixels(Bytes bytes, int r, __m256i table) {
    const auto b = static_cast<char>(r);
    const __m128i half = _mm_setr_epi8(b, b, b, -1, char(b + 4), char(b + 4), char(b + 4), -1, char(b + 8),
                                       char(b + 8), char(b + 8), -1, char(b + 12), char(b + 12), char(b + 12), -1);
    const Bytes spread = (Bytes)_mm256_shuffle_epi8((__m256i)bytes, _mm256_broadcastsi128_si256(half));
    const Bytes channel = (Bytes)_mm256_set1_epi32(PALETTE_SIZE << 8 | 2 * PALETTE_SIZE << 16 | 15 << 24);
    return _mm256_shuffle_epi8(table, (__m256i)(spread + channel));
}

}  // namespace

// The table holds one alpha; a palette whose entries differ in alpha is
// painted by the blocks above instead.
void PaintBytesAvx2(const Grid& g, const CColor* palette, CScreen& canvas) {
    if (!SameAlpha(palette)) return PaintBlocksAvx2(g, palette, canvas);
    CColor* pixels = canvas.pixels;
    const __m256i table = ChannelTable(palette);
    for (int band = 0; band < FIELD_SIZE; band += BAND_ROWS) {
        for (int x = 0; x < FIELD_SIZE; x += W) {
            for (int y = band; y < band + BAND_ROWS; y += QUAD) {
                const Bytes bytes = CountBytes(g, x, y);
                for (int r = 0; r < QUAD; ++r)
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(&pixels[(y + r) * FIELD_SIZE + x]),
                                        RowPixels(bytes, r, table));
            }
        }
    }
}
