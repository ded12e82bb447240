// The browser test of the web build (run by `tools/web.sh test`): serves the site, plays it in
// headless Chromium as a phone held sideways (touch, a phone-sized viewport) and checks that the
// menu comes up (saying how long its first frame took from an empty cache), level 1 starts and
// draws in English in the phone's layout (the reference phone: 844 x 390 CSS pixels at a device
// pixel ratio of 3, its battle across the whole width),
// its shop opens, the level editor opens, a switch to Russian is kept over a reload and the
// menu then speaks Russian, and level 1 starts and draws again.
//   node web/test.cjs SITE_DIR [SCREENSHOT_DIR]   (writes web-phone.png, web-phone-shop.png,
//   web-phone-editor.png and ru/web-phone.png)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const site = path.resolve(process.argv[2] || 'build-web/site');
const screenshotDir = process.argv[3] || '';
const viewport = { width: 844, height: 390 }; // a phone in landscape, CSS pixels
const prefsFile = '/libsdl/Gridhold/gridhold/prefs.json';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
// A level saved in the editor (Long march, from tests/compat/), shared as a link.
const sharedCode = fs.readFileSync(path.join(__dirname, '..', 'tests', 'compat', 'codes.txt'), 'utf8').split('\n').filter((l) => l.startsWith('GH1-'))[1];
// What the server adds to the service worker's version: a changed one is a new version of the site.
let workerVersionSuffix = '';

function fail(message) {
  console.error('web test: FAIL: ' + message);
  process.exit(1);
}

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    if (name === '/sw.js' && workerVersionSuffix) {
      res.end(fs.readFileSync(file, 'utf8').replace(/const VERSION = '([^']*)'/, `const VERSION = '$1${workerVersionSuffix}'`));
      return;
    }
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The menu's view is the largest 16:9 area in the middle of the window; (fx, fy) are fractions of it.
function viewPoint(fx, fy) {
  const w = Math.min(viewport.width, (viewport.height * 16) / 9);
  const h = (w * 9) / 16;
  return { x: (viewport.width - w) / 2 + fx * w, y: (viewport.height - h) / 2 + fy * h };
}

// A battle on a phone takes the whole window (up to 2.4:1); (fx, fy) are fractions of it.
function battlePoint(fx, fy) {
  return { x: fx * viewport.width, y: fy * viewport.height };
}

async function started(page) {
  await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: 60000 });
  // Some frames of the scene.
  await page.evaluate(() => new Promise((done) => { let n = 0; const f = () => (++n >= 30 ? done() : requestAnimationFrame(f)); requestAnimationFrame(f); }));
}

async function prefs(page) {
  return page.evaluate((file) => {
    try { return JSON.parse(new TextDecoder().decode(FS.readFile(file))); } catch (e) { return null; }
  }, prefsFile);
}

// Counts of distinct colours, the mean brightness and the share of the edges drawn (a phone's
// battle view reaches both sides) of a PNG screenshot, drawn in the page.
async function pixelStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let sum = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      sum += d[i] + d[i + 1] + d[i + 2];
    }
    // The share of the leftmost and rightmost columns that is not the letterbox's black.
    let lit = 0;
    for (let y = 0; y < c.height; ++y)
      for (const x of [2, c.width - 3]) {
        const i = 4 * (y * c.width + x);
        if (d[i] + d[i + 1] + d[i + 2] > 30) lit++;
      }
    return { colours: colours.size, brightness: sum / (3 * (d.length / (4 * 7))), edges: lit / (2 * c.height) };
  }, png.toString('base64'));
}

// ---- installing, offline play, shared levels -------------------------------------------------

// The install manifest: a landscape app with the game's icons, each of them there and of its size.
async function checkManifest(page) {
  const m = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const img = new Image();
      img.src = new URL(icon.src, link.href).href;
      await img.decode();
      icons.push({ sizes: icon.sizes, type: icon.type, width: img.naturalWidth, height: img.naturalHeight });
    }
    return { manifest, icons };
  });
  if (m.manifest.orientation !== 'landscape') fail('the manifest does not ask for landscape: ' + m.manifest.orientation);
  if (!['fullscreen', 'standalone'].includes(m.manifest.display)) fail('the manifest does not open as an app: ' + m.manifest.display);
  if (!m.manifest.name || !m.manifest.start_url) fail('the manifest lacks a name or a start address');
  for (const size of [192, 512]) {
    if (!m.icons.some((i) => i.type === 'image/png' && i.sizes === `${size}x${size}` && i.width === size && i.height === size)) fail(`no ${size} px icon: ` + JSON.stringify(m.icons));
  }
}

// The service worker in control, with every file of the site in its one cache.
async function offlineReady(page) {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 30000 });
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('gridhold-'));
    const kept = names.length === 1 ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
    return { names, kept };
  });
}

// A shared level's link opens its battle (the address then loses the code); a bad one opens the
// main menu with the reason on the page, in the game's language (Russian by now).
async function openLinks(page, url, lines) {
  await page.goto('about:blank');
  const from = lines.length;
  await page.goto(url + 'index.html#' + sharedCode);
  await started(page);
  if (!lines.slice(from).some((l) => l.startsWith('info: LEVELS: the level link opened') && l.includes('Long march'))) fail('the link did not start its level:\n' + lines.slice(from).join('\n'));
  if (await page.evaluate(() => location.hash)) fail('the address keeps the code after the level opened');
  const first = await page.screenshot();
  await page.waitForTimeout(3000);
  const later = await page.screenshot();
  if ((await pixelStats(page, later)).colours < 40) fail('the linked level looks blank');
  if (Buffer.compare(first, later) === 0) fail('the linked level does not play (nothing moved in three seconds)');

  await page.goto('about:blank');
  await page.goto(url + 'index.html#' + sharedCode.slice(0, 60));
  await started(page);
  const refused = await page.evaluate(() => ({
    shown: !document.getElementById('refused').hidden,
    title: document.getElementById('refused-title').textContent,
    why: document.getElementById('refused-why').textContent,
  }));
  if (!refused.shown || !refused.why) fail('a cut code in a link did not say why: ' + JSON.stringify(refused));
  if (!/ссылке/.test(refused.title)) fail('the bad link is not told in the game\'s language: ' + refused.title);
  await page.click('#refused-ok');
  if (!(await page.evaluate(() => document.getElementById('refused').hidden))) fail('OK does not close the bad link\'s note');
  return refused.why;
}

// A new version of the site (its worker's version changed) waits, takes over at the next start
// before the game loads, and leaves only its own cache.
async function replaceVersion(page, before) {
  workerVersionSuffix = '-next';
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting), null, { timeout: 30000, polling: 200 });
  await page.reload();
  await page.waitForFunction((old) => caches.keys().then((k) => k.length === 1 && k[0] === old + '-next'), before, { timeout: 30000, polling: 200 });
  await started(page);
}

// A first visit in a browser context of its own (an empty cache, no service worker yet): the
// page's own clock, from the start of its navigation, at the game's line of its first drawn
// frame, downloads and start-up included; and the bytes the page fetched.
async function firstVisit(browser, url) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true, locale: 'en-US' });
  const page = await context.newPage();
  await page.addInitScript(() => {
    for (const name of ['log', 'info', 'warn', 'error']) {
      const write = console[name].bind(console);
      console[name] = (...args) => {
        if (window.gridholdFirstFrameMs === undefined && String(args[0]).includes('first frame drawn')) window.gridholdFirstFrameMs = performance.now();
        write(...args);
      };
    }
  });
  await page.goto(url);
  await page.waitForFunction(() => window.gridholdFirstFrameMs !== undefined, null, { timeout: 60000 })
    .catch(() => fail('the game did not say when it drew its first frame'));
  const visit = await page.evaluate(() => ({
    seconds: window.gridholdFirstFrameMs / 1000,
    bytes: performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation')).reduce((sum, e) => sum + (e.transferSize || 0), 0),
  }));
  await context.close();
  return visit;
}

(async () => {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  const context = await browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true, locale: 'en-US' });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  // Level 1 from the level select; a few seconds of its battle, drawn.
  const playLevel1 = async () => {
    const level1 = viewPoint(0.1875, 0.435);
    await page.touchscreen.tap(level1.x, level1.y);
    await page.waitForTimeout(3000);
    return page.screenshot();
  };
  try {
    const visits = [];
    for (let i = 0; i < 3; ++i) visits.push(await firstVisit(browser, url));
    const times = visits.map((v) => v.seconds).sort((a, b) => a - b);
    console.log(`web test: first drawn frame ${times[1].toFixed(2)} s after the page was asked for, from an empty cache ` +
      `(the median of ${times.map((t) => t.toFixed(2)).join(', ')}; ${(visits[0].bytes / 1e6).toFixed(2)} MB fetched, which this ` +
      'server sends uncompressed; target <= 1.5 s)');
    await page.goto(url);
    await started(page);
    if (!lines.some((l) => l.includes('SDL: '))) fail('the game did not start:\n' + lines.join('\n'));
    const fps = await page.evaluate(() => new Promise((done) => {
      let n = 0;
      const t0 = performance.now();
      const f = () => { ++n; if (performance.now() - t0 < 1000) requestAnimationFrame(f); else done(n); };
      requestAnimationFrame(f);
    }));
    // What the standing menu costs the page's main thread (its script, layout and drawing) over
    // three seconds, as Chromium counts it.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const busyFrom = await busy();
    await page.waitForTimeout(3000);
    const menuBusy = (100 * (await busy() - busyFrom)) / 3;
    console.log(`web test: the standing menu keeps the page's main thread busy ${menuBusy.toFixed(1)} % of the time`);
    const isPhone = await page.evaluate(() => Module.gridholdIsPhone());
    if (!isPhone) fail('the page does not count as a phone');
    const menuEnglish = await page.screenshot();
    if (process.env.GRIDHOLD_WEB_DEBUG) fs.writeFileSync(process.env.GRIDHOLD_WEB_DEBUG, menuEnglish);
    // The menu holds still, so a picture of it changes only with what it says.
    await started(page);
    if (Buffer.compare(menuEnglish, await page.screenshot()) !== 0) fail('the menu does not hold still between two pictures');

    // Level 1 in English first (no language stored: the browser's English).
    const battleEnglish = await playLevel1();
    // The battle manager names the platform it starts on: a phone's browser is a phone.
    if (!lines.some((l) => l === 'info: Android')) fail('level 1 did not start as on a phone:\n' + lines.slice(-20).join('\n'));
    // The phone's layout: drawn at the device's pixels, the battle across the whole width.
    const drawn = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (drawn[0] !== viewport.width * 3 || drawn[1] !== viewport.height * 3) fail('the game does not draw at the phone\'s pixels: ' + drawn);
    const edges = (await pixelStats(page, battleEnglish)).edges;
    if (edges < 0.5) fail(`the battle keeps letterbox bars on a 2.16:1 phone (${Math.round(edges * 100)} % of its edges drawn)`);
    // Its shop: Skip tutorial (at the bubble's foot), then the cell the tutorial lights up.
    const skip = battlePoint(0.33, 0.9);
    await page.touchscreen.tap(skip.x, skip.y);
    await page.waitForTimeout(500);
    const noShop = await page.screenshot();
    const cell = battlePoint(0.494, 0.473);
    await page.touchscreen.tap(cell.x, cell.y);
    await page.waitForTimeout(800);
    const shopEnglish = await page.screenshot();
    if (Buffer.compare(noShop, shopEnglish) === 0) fail('a tap on a build cell opened nothing');
    await page.reload();
    await started(page);
    // The level editor from the menu.
    const editorButton = viewPoint(0.8125, 0.62);
    await page.touchscreen.tap(editorButton.x, editorButton.y);
    await page.waitForTimeout(2000);
    const editorEnglish = await page.screenshot();
    const editor = await pixelStats(page, editorEnglish);
    if (editor.colours < 40) fail('the level editor looks blank');
    if (editor.edges < 0.5) fail('the level editor keeps letterbox bars on a 2.16:1 phone');
    await page.reload();
    await started(page);

    // The language: the "Русский" button at the top right of the menu.
    const russian = viewPoint(0.92, 0.167);
    await page.touchscreen.tap(russian.x, russian.y);
    await page.waitForFunction((file) => {
      try { return JSON.parse(new TextDecoder().decode(FS.readFile(file))).Language === 'Russian'; } catch (e) { return false; }
    }, prefsFile, { timeout: 10000 }).catch(() => {});
    const before = await prefs(page);
    if (!before || before.Language !== 'Russian') fail('the language switch was not stored: ' + JSON.stringify(before));
    // A copy into IndexedDB that began after the write has finished.
    await page.evaluate(() => new Promise((done) => {
      const n = Module.gridholdSynced || 0;
      Module.gridholdSync();
      const wait = () => ((Module.gridholdSynced || 0) > n ? done() : setTimeout(wait, 20));
      wait();
    }));

    await page.reload();
    await started(page);
    const after = await prefs(page);
    if (!after || after.Language !== 'Russian') fail('the language was lost in the reload: ' + JSON.stringify(after));
    const menuRussian = await page.screenshot();
    if (Buffer.compare(menuEnglish, menuRussian) === 0) fail('the menu after the reload does not speak Russian');

    const battleRussian = await playLevel1();
    if (screenshotDir) {
      fs.mkdirSync(path.join(screenshotDir, 'ru'), { recursive: true });
      fs.writeFileSync(path.join(screenshotDir, 'web-phone.png'), battleEnglish);
      fs.writeFileSync(path.join(screenshotDir, 'web-phone-shop.png'), shopEnglish);
      fs.writeFileSync(path.join(screenshotDir, 'web-phone-editor.png'), editorEnglish);
      fs.writeFileSync(path.join(screenshotDir, 'ru', 'web-phone.png'), battleRussian);
    }
    const m = await pixelStats(page, menuRussian);
    const b = await pixelStats(page, battleRussian);
    if (b.colours < 40) fail(`the battle looks blank (${b.colours} colours)`);
    if (Buffer.compare(menuRussian, battleRussian) === 0) fail('the battle looks like the menu');
    // Installing and offline play: the manifest, then level 1 after a reload with the network cut.
    await checkManifest(page);
    const ready = await offlineReady(page);
    const files = fs.readdirSync(site, { recursive: true }).filter((f) => fs.statSync(path.join(site, f)).isFile() && f !== 'sw.js');
    const missing = files.filter((f) => !ready.kept.includes('/' + f.split(path.sep).join('/')));
    if (ready.names.length !== 1 || missing.length) fail(`the service worker keeps ${JSON.stringify(ready.names)}, without ${missing.join(', ')}`);
    await context.setOffline(true);
    await page.reload();
    await started(page);
    const offline = await pixelStats(page, await playLevel1());
    if (offline.colours < 40) fail(`level 1 looks blank offline (${offline.colours} colours)`);
    await context.setOffline(false);
    const why = await openLinks(page, url, lines);
    await replaceVersion(page, ready.names[0]);
    const errors = lines.filter((l) => (l.startsWith('error: ') && !l.includes('level link cannot be opened')) || l.startsWith('pageerror'));
    if (errors.length) fail('the game logged errors:\n' + errors.join('\n'));
    console.log(`web test: passed (${fps} frames per second; menu ${m.colours} colours, battle ${b.colours}; ` +
      `offline ${ready.kept.length} files kept, level 1 ${offline.colours} colours; a cut link: "${why}")`);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => fail(e.stack || String(e)));
