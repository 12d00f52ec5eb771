// Opens the HTML page of an exported chart in headless Chromium, clicks
// points of its picture and prints for each point, one line each, the URL
// that the click followed, or "none". Every request goes to a host of the
// test's own: the page and its picture are served from the export's
// directory, and any other address answers with an empty page, so nothing
// leaves the machine.
//
//   node click_map.mjs DIRECTORY PAGE X,Y...   (pixels of the picture)
import { chromium } from 'playwright-core';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

const origin = 'http://qor.test';
const chromiumPath = '/usr/bin/chromium';
const [directory, pageName, ...points] = process.argv.slice(2);

const contentTypes = { '.html': 'text/html', '.gif': 'image/gif' };

const userDataDir = await mkdtemp(path.join(os.tmpdir(), 'qor-chromium-'));
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const context = await chromium.launchPersistentContext(userDataDir, {
  executablePath: chromiumPath, headless: true, args,
});
try {
  await context.route('**/*', async (route) => {
    const url = new URL(route.request().url());
    const file = path.join(directory, decodeURIComponent(url.pathname));
    const type = contentTypes[path.extname(file)];
    if (url.origin === origin && type !== undefined && url.search === '') {
      try {
        await route.fulfill({ contentType: type, body: await readFile(file) });
        return;
      } catch {
        // not one of the export's files: an empty page like any other link
      }
    }
    await route.fulfill({ contentType: 'text/html', body: '<!DOCTYPE html><title>link</title>' });
  });
  const page = context.pages()[0] ?? await context.newPage();
  const start = `${origin}/${pageName}`;
  for (const point of points) {
    const [x, y] = point.split(',').map(Number);
    await page.goto(start);
    const image = page.locator('img');
    await image.evaluate((img) => img.decode());
    const box = await image.boundingBox();
    await page.mouse.click(box.x + x + 0.5, box.y + y + 0.5);
    let followed = 'none';
    try {
      await page.waitForURL((url) => url.href !== start, { timeout: 2000 });
      followed = page.url();
    } catch {
      // the click followed no link
    }
    console.log(`${point} ${followed}`);
  }
} finally {
  await context.close();
  await rm(userDataDir, { recursive: true, force: true });
}
