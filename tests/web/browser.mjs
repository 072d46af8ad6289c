// What the browser test and the page's benchmark share: a server for the page on this machine only, and
// headless Chromium kept off the network with a fresh profile.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.txt': 'text/plain' };

// Serves the files of the folders (the first that has a name wins) on 127.0.0.1; resolves to the
// server and its address.
export async function serve(folders) {
  const server = http.createServer((request, response) => {
    const name = path.basename(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = folders.map((dir) => path.join(dir, name)).find((f) => fs.existsSync(f));
    if (!file) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: 'http://127.0.0.1:' + server.address().port };
}

export async function launch(profile) {
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args, userDataDir: profile,
    defaultViewport: { width: 1000, height: 800 },
  });
}

// Whether the page comes to the state within the time.
export async function until(tab, condition, timeout, ...args) {
  return tab.waitForFunction(condition, { timeout, polling: 100 }, ...args).then(() => true, () => false);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
