// Copies of the site that stand for builds published one after another, for
// the browser test and the page benches.
//
// markedBuild(site, folder, name) copies `site` into `folder` as the build
// `name`: its page, page script and program script each note `name`
// (builds() in the page reads them back), and the build is named anew,
// buildId(name), in every file that names it, so that its service worker is
// a new one with a cache of its own. builds() is run in the page: which
// build each part of it came from. oneBuild(parts) is that name, and fails
// where two builds mix.

import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cp, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

// Where a build is named: the page, the worker and the list of its files.
const NAMING = ['index.html', 'sw.js', 'build.json'];
// The name of a build in its worker (older sites named only its cache).
const NAMED = /(?:BUILD = '|'grainfall-)([0-9a-f]{16})'/;

export const buildId = (name) => createHash('sha256').update(name).digest('hex').slice(0, 16);

export async function markedBuild(site, folder, name) {
  await cp(site, folder, { recursive: true });
  const edit = async (file, change) => {
    const path = join(folder, file);
    await writeFile(path, change(await readFile(path, 'utf8')));
  };
  const note = (part) => `\nwindow.grainfallBuild = Object.assign(window.grainfallBuild || {}, { ${part}: '${name}' });\n`;
  await edit('index.html', (html) => html.replace('<title>', `<meta name="build" content="${name}">\n<title>`));
  await edit('page.js', (text) => text + note('page'));
  await edit('grainfall.js', (text) => text + note('script'));
  const [, old] = NAMED.exec(await readFile(join(folder, 'sw.js'), 'utf8'));
  for (const file of NAMING) {
    await edit(file, (text) => text.replaceAll(old, buildId(name))).catch((error) => {
      if (error.code !== 'ENOENT') throw error;
    });
  }
}

export const builds = () => ({ index: document.querySelector('meta[name=build]')?.content, ...window.grainfallBuild });

export function oneBuild(parts) {
  const names = new Set(Object.values(parts));
  assert.equal(names.size, 1, `a page of two builds: ${JSON.stringify(parts)}`);
  return [...names][0];
}
