// Starts headless Chromium (Debian's, never a downloaded one) for the web
// build's tests, with a fresh profile, and serves the site on 127.0.0.1.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join, extname, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
                '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.data': 'application/octet-stream' };

// A static server of `root`; `serving.online = false` makes it refuse every request (the network gone).
export function serve(root) {
  const serving = { online: true, requests: 0, refused: [] };
  const server = createServer((req, res) => {
    serving.requests++;
    if (!serving.online) { serving.refused.push(req.url); req.socket.destroy(); return; }
    let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!file.startsWith(normalize(root))) { res.writeHead(403); res.end(); return; }
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404); res.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    serving.url = `http://127.0.0.1:${server.address().port}/`;
    serving.close = () => new Promise((r) => { server.closeAllConnections(); server.close(r); });
    resolve(serving);
  }));
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'wrapline-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=450,800'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.WRAPLINE_CHROMIUM || '/usr/bin/chromium',
                                           headless: true, args, ignoreDefaultArgs: ['--headless=new'],
                                           protocolTimeout: 60000 });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); rmSync(profile, { recursive: true, force: true }); };
  return browser;
}

// Waits until the page's game log has a line containing `text`; its lines then.
export async function waitForLog(page, text, timeout = 20000) {
  await page.waitForFunction((t) => window.Module && Module.wraplineLog.some((l) => l.includes(t)), { timeout, polling: 50 }, text);
  return page.evaluate(() => Module.wraplineLog.slice());
}
