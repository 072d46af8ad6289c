// The web front in a real browser: headless Chromium, driven through the DevTools protocol, plays the
// scripted pages and a player's page, and its canvas is compared with the headless front's shots of the
// same inputs, pixel for pixel.
//
//   node tests/web/browser_test.mjs NATIVE_PROGRAM WEB_DIR
//
// NATIVE_PROGRAM is a native build's aerodrome (the headless front), WEB_DIR the web build's web/ folder.
// Exits 0 when every check passes; prints each check and the figures it measured.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { PNG } from 'pngjs';
import { launch, serve, sleep, until as untilIn } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '../..');
const [program, webDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!program || !webDir) {
  console.error('usage: node browser_test.mjs NATIVE_PROGRAM WEB_DIR');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'aerodrome-browser-'));
const pages = [
  { script: 'first_page.txt', clock: '09:30:00.25', shots: ['mission.png', 'menu.png', 'record.png'] },
  { script: 'second_page.txt', clock: '10:00:00.00', shots: ['menu_again.png', 'pilots.png'] },
];
let passed = 0, failed = 0;
function check(ok, what) {
  console.log((ok ? 'ok     ' : 'FAILED ') + what);
  if (ok) passed++; else failed++;
}

// --- The same inputs in the headless front, one directory for both scripts as the browser has one ---
const headless = path.join(work, 'headless');
fs.mkdirSync(path.join(headless, 'game'), { recursive: true });
for (const file of fs.readdirSync(path.join(source, 'game')))
  fs.copyFileSync(path.join(source, 'game', file), path.join(headless, 'game', file));
const rosterAfter = [];
for (const p of pages) {
  execFileSync(program, ['--headless', '--dir', 'game', '--clock', p.clock, '--script', path.join(here, p.script)],
    { cwd: headless, stdio: 'inherit' });
  rosterAfter.push(fs.readFileSync(path.join(headless, 'game', 'PILOTS.LST')));
}
execFileSync(program, ['--headless', '--dir', 'game', '--script', path.join(here, 'gamepad.txt')],
  { cwd: headless, stdio: 'inherit' });

// --- The page and the scripts, served on this machine only, and the browser ---
const { server, origin } = await serve([webDir, here]);
const browser = await launch(path.join(work, 'profile'));
const tab = await browser.newPage();
const problems = [];
tab.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
tab.on('pageerror', (e) => problems.push('page: ' + e.message));
tab.on('requestfailed', (r) => problems.push('request: ' + r.url() + ' ' + r.failure().errorText));
tab.on('response', (r) => { if (r.status() >= 400) problems.push('response: ' + r.url() + ' ' + r.status()); });

function pngPixels(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  return { width: png.width, height: png.height, rgba: png.data };
}
// The canvas's pictures kept at a shot, as plain arrays of bytes.
async function shot(name) {
  return tab.evaluate((n) => {
    const s = window.aerodrome.shots[n];
    if (!s) return null;
    const bytes = (image) => btoa(Array.from(image.data, (b) => String.fromCharCode(b)).join(''));
    return { width: s.screen.width, height: s.screen.height, screen: bytes(s.screen),
      displayWidth: s.display.width, displayHeight: s.display.height, display: bytes(s.display),
      across: s.across, down: s.down };
  }, name);
}
function sameRgb(a, b, count) {
  for (let i = 0; i < count; i++) {
    if (a[4 * i] !== b[4 * i] || a[4 * i + 1] !== b[4 * i + 1] || a[4 * i + 2] !== b[4 * i + 2]) return false;
  }
  return true;
}
// Every pixel of the shown canvas is the pixel of the picture it enlarges, by whole numbers.
function enlargedExactly(s, screen) {
  const display = Buffer.from(s.display, 'base64');
  if (s.displayWidth !== s.width * s.across || s.displayHeight !== s.height * s.down) return false;
  for (let y = 0; y < s.displayHeight; y++) {
    for (let x = 0; x < s.displayWidth; x++) {
      const d = 4 * (y * s.displayWidth + x), p = 4 * (Math.floor(y / s.down) * s.width + Math.floor(x / s.across));
      if (display[d] !== screen[p] || display[d + 1] !== screen[p + 1] || display[d + 2] !== screen[p + 2]) return false;
    }
  }
  return true;
}
async function storedFile(name) {
  return tab.evaluate((key) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/aerodrome');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
      get.onsuccess = () => resolve(get.result ? btoa(Array.from(get.result.contents, (b) => String.fromCharCode(b)).join('')) : null);
      get.onerror = () => reject(get.error);
    };
  }), '/aerodrome/' + name);
}
const ended = () => window.aerodrome.state === 'ended' && !window.aerodrome.saving && window.aerodrome.saves > 0;
const until = (...args) => untilIn(tab, ...args);
// Whether the live canvas comes to show the headless front's shot within the time.
async function shows(name, timeout) {
  return until((expected) => {
    const c = document.getElementById('screen');
    if (c.width !== 320) return false;
    const data = c.getContext('2d').getImageData(0, 0, 320, 200).data;
    const want = atob(expected);
    for (let i = 0; i < 320 * 200; i++) {
      for (let k = 0; k < 3; k++) if (data[4 * i + k] !== want.charCodeAt(4 * i + k)) return false;
    }
    return true;
  }, timeout, pngPixels(path.join(headless, name)).rgba.toString('base64'));
}

const figures = {};
try {
  for (const [i, p] of pages.entries()) {
    const started = Date.now();
    await tab.goto(`${origin}/aerodrome.html?script=${p.script}&clock=${p.clock}`);
    const finished = await until(ended, 120000);
    figures[p.script] = Date.now() - started;
    check(finished && await tab.evaluate(() => window.aerodrome.status) === 0, `${p.script}: the script ran to its end`);
    for (const name of p.shots) {
      const s = await shot(name);
      const expected = pngPixels(path.join(headless, name));
      const screen = s && Buffer.from(s.screen, 'base64');
      check(s !== null && s.width === expected.width && s.height === expected.height &&
        sameRgb(screen, expected.rgba, s.width * s.height), `${p.script}: the canvas at ${name} is the headless front's shot`);
      check(s !== null && enlargedExactly(s, screen), `${p.script}: the shown canvas at ${name} is that picture enlarged ` +
        (s ? `${s.across} x ${s.down}` : ''));
    }
    const stored = await storedFile('PILOTS.LST');
    check(stored !== null && Buffer.from(stored, 'base64').equals(rosterAfter[i]),
      `${p.script}: the browser's storage holds the roster the headless front wrote`);
  }

  // A player's page: real keys, the real clock; the roster from the pages before is still there.
  const started = Date.now();
  await tab.goto(`${origin}/aerodrome.html`);
  await until(() => window.aerodrome.firstPictureMs !== null, 30000);
  figures.firstPictureMs = await tab.evaluate(() => window.aerodrome.firstPictureMs);
  // Each question empties the keyboard before it waits: a key is typed once its question shows.
  await tab.keyboard.press('KeyN');
  await sleep(1000);
  await tab.keyboard.press('Digit1');
  const showsMenu = await shows('menu_again.png', 30000);
  figures.menuMs = Date.now() - started;
  check(showsMenu, 'a player\'s page: typed keys reach the game and its main menu shows the stored pilot');
  check(await until(() => window.aerodrome.audioRate() > 0 && window.aerodrome.samplesPlayed > 0, 5000),
    'a player\'s page: the first key started the sound and the speaker plays');
  // The keys the game uses stay the page's; the browser keeps the others.
  await tab.evaluate(() => {
    window.prevented = {};
    window.addEventListener('keydown', (e) => { window.prevented[e.code] = e.defaultPrevented; });
  });
  for (const key of ['ArrowDown', 'ArrowUp', 'F1', 'F12']) await tab.keyboard.press(key);
  const prevented = await tab.evaluate(() => window.prevented);
  check(prevented.ArrowDown && prevented.ArrowUp && prevented.F1 && prevented.F12 === false,
    'a player\'s page keeps the game\'s keys from the browser and leaves it the others');
  // A held key repeats by the front's own repeat (the test's key events do not repeat): the mark runs down
  // to the last item.
  await tab.keyboard.down('ArrowDown');
  check(await shows('stick_forward.png', 5000), 'a player\'s page: a held key repeats');
  await tab.keyboard.up('ArrowDown');
  await tab.keyboard.down('AltLeft');
  await tab.keyboard.press('Enter');
  await tab.keyboard.up('AltLeft');
  check(await until(() => document.fullscreenElement === document.getElementById('stage'), 5000),
    'Alt+Enter fills the screen with the picture');
  await tab.evaluate(() => document.exitFullscreen());
  await tab.keyboard.press('Escape');
  await tab.keyboard.press('KeyY');
  check(await until(ended, 30000), 'a player\'s page: Esc and Y end the game');

  // The player's files: downloaded as they are stored, and loaded from files the player picks.
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const cdp = await tab.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await tab.click('#download');
  const downloaded = (name) => fs.existsSync(path.join(downloads, name)) && fs.readFileSync(path.join(downloads, name));
  for (let i = 0; i < 50 && !(downloaded('PILOTS.LST') && downloaded('SCORES.LST')); i++)
    await sleep(100);
  check(Buffer.from(downloaded('PILOTS.LST') || []).equals(rosterAfter[1]) &&
    Buffer.from(downloaded('SCORES.LST') || []).equals(fs.readFileSync(path.join(headless, 'game', 'SCORES.LST'))),
    'Download pilots gives the roster and the score table as stored');
  // A gamepad (the browser's Gamepad API answered by the test) as the joystick.
  await tab.evaluateOnNewDocument(() => {
    const pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 16 }, () => ({ pressed: false, touched: false, value: 0 })) };
    window.testPad = pad;
    navigator.getGamepads = () => [pad, null, null, null];
  });
  await tab.goto(`${origin}/aerodrome.html`);
  await until(() => window.aerodrome.firstPictureMs !== null, 30000);
  await tab.keyboard.press('KeyY');
  await sleep(1000);
  await tab.keyboard.press('Digit1');
  const centred = await shows('stick_centred.png', 30000);
  await tab.evaluate(() => { window.testPad.axes[1] = 1; window.testPad.timestamp += 1; });
  check(centred && await shows('stick_forward.png', 10000),
    'a gamepad\'s stick pushed forward runs the main menu\'s mark down as the headless front\'s stick does');
  await tab.evaluate(() => { window.testPad.axes[1] = 0; window.testPad.timestamp += 1; });
  await tab.keyboard.press('Escape');
  await tab.keyboard.press('KeyY');
  await until(ended, 30000);

  const pick = async (...files) => (await tab.$('#load-files')).uploadFile(...files);
  const wrong = path.join(work, 'notes.txt'), shortScores = path.join(work, 'SCORES.LST');
  fs.writeFileSync(wrong, 'not a list');
  fs.writeFileSync(shortScores, 'too short');
  await pick(wrong, shortScores);
  check(await until(() => /neither PILOTS.LST nor SCORES.LST[^]*not a score table[^]*Nothing was loaded/.test(
    document.getElementById('messages').textContent), 5000), 'Load pilots refuses files that are not the game\'s lists');
  const empty = path.join(work, 'pilots.lst');
  fs.writeFileSync(empty, '');
  tab.once('dialog', (dialog) => dialog.accept());
  const reloaded = tab.waitForNavigation({ timeout: 30000 }).then(() => true, () => false);
  await pick(empty);
  await reloaded;
  const stored = await storedFile('PILOTS.LST');
  check(stored === '', 'Load pilots stores the picked roster and starts the game again with it');
  check(problems.length === 0, 'the console shows no error' + (problems.length ? ':\n  ' + problems.join('\n  ') : ''));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(`figures: first page ${figures['first_page.txt']} ms, second page ${figures['second_page.txt']} ms, ` +
  `first picture of a player's page ${figures.firstPictureMs?.toFixed(0)} ms, its main menu ${figures.menuMs} ms`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
