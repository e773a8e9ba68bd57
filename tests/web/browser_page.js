'use strict';
// Drives the browser editor (build-web/velmora.html) in Debian's Chromium, headless, as a user
// does: the mouse, the keys, the dialogs, downloads and the file chooser.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const kPage = process.env.VELMORA_WEB_PAGE || path.resolve(__dirname, '../../build-web/velmora.html');
const kChromium = process.env.VELMORA_CHROMIUM || '/usr/bin/chromium';

// Chromium, and the folder its downloads go to.
async function launch() {
  // A German browser, as the tests read the German texts (English is a test of its own).
  const args = ['--disable-gpu', '--no-first-run', '--disable-dev-shm-usage', '--lang=de-DE'];
  // Chromium's sandbox refuses to run as root (as CI does); elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: kChromium, headless: true, args });
  browser.downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-downloads-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: browser.downloads, eventsEnabled: true });
  return browser;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class EditorPage {
  // A new page as a first start has it: a recovery copy that pages before it left (a page the
  // tests reloaded or left with unsaved work) is declined unless the test asks to see the offer.
  static async open(browser, { width = 1100, height = 760, declineRecovery = true } = {}) {
    const page = await browser.newPage();
    const editor = new EditorPage(page);
    page.on('pageerror', (e) => editor.errors.push(e.message));
    page.on('dialog', (d) => d.accept());  // the browser's own warning before leaving
    await page.setViewport({ width, height });
    editor.downloads = browser.downloads;
    // A German browser, whatever language the machine's Chromium speaks.
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setLocaleOverride', { locale: 'de-DE' });
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'language', { get: () => 'de-DE' });
    });
    editor.declineRecovery = declineRecovery;
    await editor.load();
    // Each page starts with the settings of a first start (an earlier page may have set some);
    // its reloads keep what it sets.
    if (await page.evaluate(() => localStorage.length > 0)) {
      await page.evaluate(() => localStorage.clear());
      await editor.load();
    }
    return editor;
  }

  constructor(page) {
    this.page = page;
    this.errors = [];
  }

  async load() {
    await this.page.goto('file://' + kPage);
    for (;;) {
      await this.until(() => document.body.dataset.ready === 'true' || !document.getElementById('dialog-layer').hidden);
      if (await this.page.evaluate(() => document.body.dataset.ready === 'true')) return;
      if (!this.declineRecovery) return;
      await this.answer('Nein');
    }
  }

  async reload() {
    await this.page.reload();
    await this.until(() => document.body.dataset.ready === 'true' || !document.getElementById('dialog-layer').hidden);
  }

  // Waits (polling) until the function is true in the page.
  async until(fn, arg, timeout = 15000) {
    await this.page.waitForFunction(fn, { polling: 50, timeout }, arg);
  }

  // Until every call is done or waits for an open dialog, and the page has painted.
  async idle() {
    await this.until(() => Velmora.pending === 0 || !document.getElementById("dialog-layer").hidden);
    await this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }

  // ---- Dialogs ----
  async dialog() {
    await this.until(() => !document.getElementById('dialog-layer').hidden);
    return this.page.evaluate(() => ({
      title: document.querySelector('.dialog h2').textContent,
      text: [...document.querySelectorAll('.dialog .body p, .dialog label')].map((e) => e.firstChild.textContent).join('\n'),
      fields: [...document.querySelectorAll('.dialog input')].map((i) => i.value),
      buttons: [...document.querySelectorAll('.dialog .buttons button')].map((b) => b.textContent),
    }));
  }
  async noDialog() {
    await this.until(() => document.getElementById('dialog-layer').hidden);
  }
  // Until the dialog answered has gone (another one may follow it at once).
  async answered() {
    await this.until(() => !document.querySelector('.dialog[data-answered]'));
    await this.idle();
  }
  async answer(button) {
    await this.dialog();
    await this.page.evaluate((caption) => {
      document.querySelector('.dialog').dataset.answered = 'true';
      const b = [...document.querySelectorAll('.dialog .buttons button')].find((x) => x.textContent === caption);
      if (!b) throw new Error(`no button ${caption}`);
      b.click();
    }, button);
    await this.answered();
  }
  // Types a text into the prompt (replacing what it shows) and presses Enter.
  async typeIntoPrompt(text) {
    await this.dialog();
    await this.page.keyboard.down('Control');
    await this.page.keyboard.press('KeyA');
    await this.page.keyboard.up('Control');
    await this.page.keyboard.type(text);
    await this.page.evaluate(() => { document.querySelector('.dialog').dataset.answered = 'true'; });
    await this.page.keyboard.press('Enter');
    await this.answered();
  }

  // ---- Windows ----
  async canvasBox(window = 0) {
    const canvas = await this.page.$(`.window[data-window="${window}"] canvas`);
    return canvas.boundingBox();
  }
  async click(x, y, { window = 0, count = 1, button = 'left' } = {}) {
    const box = await this.canvasBox(window);
    await this.page.mouse.click(box.x + x, box.y + y, { count, button });
    await this.idle();
  }
  async drag(from, to, window = 0) {
    const box = await this.canvasBox(window);
    await this.page.mouse.move(box.x + from[0], box.y + from[1]);
    await this.page.mouse.down();
    await this.idle();
    for (let i = 1; i <= 5; i++) {
      await this.page.mouse.move(box.x + from[0] + ((to[0] - from[0]) * i) / 5, box.y + from[1] + ((to[1] - from[1]) * i) / 5);
    }
    await this.page.mouse.up();
    await this.idle();
  }
  async key(name, modifiers = []) {
    for (const m of modifiers) await this.page.keyboard.down(m);
    await this.page.keyboard.press(name);
    for (const m of [...modifiers].reverse()) await this.page.keyboard.up(m);
    await this.idle();
  }
  // A menu item, as a user clicks it: the menu, then the item.
  async menu(menu, item) {
    await this.page.evaluate((m) => {
      [...document.querySelectorAll('#menubar > .menu > button')].find((b) => b.textContent === m).click();
    }, menu);
    const enabled = await this.page.evaluate((caption) => {
      const b = [...document.querySelectorAll('#menubar .dropdown:not([hidden]) .item')]
        .find((x) => x.firstChild.textContent === caption);
      if (!b) throw new Error(`no item ${caption}`);
      if (b.disabled) return false;
      b.click();
      return true;
    }, item);
    if (!enabled) await this.page.evaluate(() => Velmora.closeMenus());
    return enabled;
  }
  async tool(id) {
    await this.page.click(`#toolbar [data-command="${id}"]`);
  }

  // ---- What the page shows ----
  title() {
    return this.page.title();
  }
  async shows(selector) {
    return this.page.$eval(selector, (e) => e.textContent);
  }

  // ---- Files ----
  // The next download's bytes, once it is complete.
  async download(name, timeout = 10000) {
    const file = path.join(this.downloads, name);
    const start = Date.now();
    for (;;) {
      if (fs.existsSync(file) && !fs.existsSync(file + '.crdownload')) {
        const bytes = fs.readFileSync(file);
        fs.unlinkSync(file);
        return bytes;
      }
      if (Date.now() - start > timeout) throw new Error(`no download ${name}: ${fs.readdirSync(this.downloads)}`);
      await sleep(50);
    }
  }
  // Loads a file through "Flussdiagramm laden" and the browser's file chooser.
  async loadThroughChooser(file) {
    const [chooser] = await Promise.all([
      this.page.waitForFileChooser(),
      this.menu('Datei', 'Flussdiagramm laden'),
    ]);
    await chooser.accept([file]);
    await this.until(() => document.title !== 'Velmora' || !document.getElementById('dialog-layer').hidden);
    await this.idle();
  }
}

module.exports = { launch, EditorPage, sleep, kPage };
