'use strict';
// The page of the browser editor: the panels, menus, tool bar and dialogs around the editor
// compiled from the libraries (VelmoraModule). It holds no rule of the editor: every click, key
// and command goes to the module, which answers by drawing (canvas_back_end.js), asking
// (dialogs.js) and telling the page what changed (the functions below that the module calls).

const kPictureTarget = 1000000;
// TKey of document/diagram_input.h, by the keys of a diagram window.
const kWindowKeys = {
  Enter: 0, Insert: 1, Delete: 2, ArrowLeft: 3, ArrowRight: 4, ArrowUp: 5, ArrowDown: 6,
  PageUp: 7, PageDown: 8, 'Ctrl+Home': 9, 'Ctrl+End': 10,
};
const kGermanKeys = {
  Ctrl: 'Strg', Shift: 'Umschalt', Delete: 'Entf', Insert: 'Einfg', Up: 'Pfeil nach oben',
  Down: 'Pfeil nach unten', Left: 'Pfeil nach links', Right: 'Pfeil nach rechts', Plus: '+',
  Minus: '-', Equal: '=',
};
const kRecoveryInterval = 5000;
// The most items of a diagram's tree for a screen reader (a huge program offers its beginning).
const kOutlineItems = 3000;
const kOutlineDelay = 200;
// The page's own texts that the desktop's translations do not hold.
const kPageTexts = {
  'Dateiname': 'File name', 'Dateityp': 'File type', 'Speichern unter': 'Save As',
  'Den Pascal-Text hier einfügen (Strg+V):': 'Paste the Pascal text here (Ctrl+V):',
  'Aus Zwischenablage einfügen': 'Paste from Clipboard', 'Anleitung schließen': 'Close the manual',
  'Fenster schließen': 'Close Window', 'Menüleiste': 'Menu bar', 'Werkzeuge': 'Tools',
  'Diagramme': 'Diagrams', 'Kontextmenü': 'Context menu', 'Diagramm': 'Diagram', 'Art': 'Kind',
  'Wert': 'Value', 'Größe des Bildes:': 'Size of the picture:', 'Als Bild speichern': 'Save as Picture',
  'mit Hilfslinien': 'with guide lines', 'ohne Hilfslinien': 'without guide lines',
  'Hilfslinien des Flussdiagramms:': 'Guide lines of the flowchart:', 'Eingabe:': 'Input:',
  'Diese Zeichen können nicht gespeichert werden: %1': 'These characters cannot be stored: %1',
  'Fall hinzufügen': 'Add Case', 'Fall entfernen': 'Remove Case', 'Nach oben': 'Up', 'Nach unten': 'Down',
  'Fall': 'Case', 'Auswahl (der Wert, nach dem gewählt wird):': 'Selector (the value the choice goes by):',
  '300 dpi (gedruckte Seite)': '300 dpi (printed page)',
};

const Velmora = {
  M: null,
  chain: Promise.resolve(),
  pending: 0,      // calls not yet done (one of them may be waiting for a dialog)
  windows: new Map(),
  backEnds: new Map(),
  shortcuts: new Map(),
  items: [],       // every menu item and tool button: {id, element}
  activeId: 0,
  downloads: [],   // what was handed to the browser, newest last (name, bytes)
  paintQueued: false,
  tabId: Math.random().toString(36).slice(2) + Date.now().toString(36),

  // ---- The language ----
  // German, the program's own; English when chosen ("Ansicht" → "Sprache") or, until then, when
  // the browser speaks English.
  chosenLanguage() {
    let chosen = null;
    try { chosen = localStorage.getItem('velmora.language'); } catch (e) { chosen = null; }
    return chosen || ((navigator.language || 'de').toLowerCase().startsWith('en') ? 'en' : 'de');
  },
  // The translation of a German text in its context (any context when empty), or null.
  translate(context, german) {
    if (!this.english) return null;
    if (context) return (kTranslations[context] || {})[german] ?? null;
    if (!this.anyContext) {
      this.anyContext = new Map();
      for (const texts of Object.values(kTranslations)) {
        for (const [source, text] of Object.entries(texts)) if (!this.anyContext.has(source)) this.anyContext.set(source, text);
      }
    }
    return this.anyContext.get(german) ?? null;
  },
  // A German text of the page as the page shows it; a caption keeps its access key's "&".
  T(german) {
    return this.translate('', german) ?? (kPageTexts[german] && this.english ? kPageTexts[german] : german);
  },
  translatePage() {
    document.documentElement.lang = this.english ? 'en' : 'de';
    for (const e of document.querySelectorAll('[data-t]')) e.textContent = this.T(e.dataset.t);
    for (const e of document.querySelectorAll('[aria-label]')) e.setAttribute('aria-label', this.T(e.getAttribute('aria-label')));
  },

  // ---- Start ----
  async boot(factory) {
    this.M = await factory({ print: () => {}, printErr: (t) => console.warn(t) });
    this.english = this.chosenLanguage() === 'en';
    this.M._vm_set_english(this.english ? 1 : 0);
    this.translatePage();
    this.buildMenus(JSON.parse(this.M.UTF8ToString(this.M._vm_menus())));
    this.buildToolBar();
    this.bindPanels();
    this.bindPointer();
    document.addEventListener('keydown', (e) => this.keyDown(e));
    document.addEventListener('mousedown', (e) => {
      if (!e.target.closest('.menu, .popup')) this.closeMenus();
    });
    window.addEventListener('beforeunload', (e) => {
      if (this.M._vm_modified()) {
        this.writeRecovery();
        e.preventDefault();
        e.returnValue = '';
      }
    });
    window.addEventListener('pagehide', () => this.writeRecovery());
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') this.writeRecovery();
    });
    document.addEventListener('dragover', (e) => e.preventDefault());
    document.addEventListener('drop', (e) => this.dropFile(e));
    this.M._vm_start();
    this.restoreSettings();
    await this.offerRecovery();
    setInterval(() => this.writeRecovery(), kRecoveryInterval);
    this.ready = true;
    document.body.dataset.ready = 'true';
  },

  // One call into the module that may wait for the user: calls run one after the other.
  call(name, types = [], args = []) {
    this.pending++;
    this.chain = this.chain.then(() => this.M.ccall(name, 'number', types, args, { async: true }))
      .catch((e) => console.error(`${name}: ${e}\n${e && e.stack}`))
      .finally(() => { this.pending--; });
    return this.chain;
  },
  command(id) {
    this.closeMenus();
    // The page's own commands: what the browser does for the desktop's dialogs.
    if (id === 'manual') return this.showManual();
    if (id === 'about') return Dialogs.message('Über Velmora', 'Velmora – Struktogramme und Flussdiagramme, im Browser.', false);
    if (id === 'pasteProgram') return this.pasteProgram();
    if (id === 'languageDe' || id === 'languageEn') return this.chooseLanguage(id === 'languageEn' ? 'en' : 'de');
    return this.call('vm_command', ['string'], [id]).then(() => this.afterCommand(id));
  },
  afterCommand(id) {
    if (['struktogramm', 'flowchart', 'checkTexts', 'countRuns', 'highContrast', 'din'].includes(id)) this.storeSettings();
  },
  // A call that cannot wait (never through ccall, which takes any call made while another one
  // waits for a dialog for the one that waits, and so loses that one's end).
  withText(text, work) {
    const size = this.M.lengthBytesUTF8(text) + 1;
    const at = this.M._malloc(size);
    this.M.stringToUTF8(text, at, size);
    try {
      return work(at);
    } finally {
      this.M._free(at);
    }
  },
  dialogOpen() {
    return !document.getElementById('dialog-layer').hidden;
  },
  unstorable(text) {
    return this.withText(text, (at) => this.M.UTF8ToString(this.M._vm_unstorable(at)));
  },

  // ---- What the module calls ----
  canvas(target) {
    return this.backEnds.get(target);
  },
  measure(font, text) {
    return measureText(font, text);
  },
  fontHeight(font) {
    return metricsOf(font).height;
  },

  windowCreated(id, closable) {
    const panel = document.createElement('section');
    panel.className = 'window ' + (closable ? 'block' : 'whole');
    panel.dataset.window = id;
    const header = document.createElement('header');
    const title = document.createElement('h2');
    header.appendChild(title);
    if (closable) {
      const close = document.createElement('button');
      close.type = 'button';
      close.textContent = '✕';
      close.title = 'Fenster schließen';
      close.setAttribute('aria-label', 'Fenster schließen');
      close.addEventListener('click', () => { this.activate(id); this.command('closeWindow'); });
      header.appendChild(close);
    }
    panel.appendChild(header);
    const view = document.createElement('div');
    view.className = 'view';
    const scroller = document.createElement('div');
    scroller.className = 'scroller';
    const spacer = document.createElement('div');
    spacer.className = 'spacer';
    scroller.appendChild(spacer);
    const canvas = document.createElement('canvas');
    canvas.tabIndex = 0;
    canvas.setAttribute('role', 'img');
    view.append(scroller, canvas);
    panel.appendChild(view);
    document.getElementById('windows').appendChild(panel);
    const w = { id, panel, title, view, scroller, spacer, canvas, dirty: true, width: 1, height: 1, setting: false };
    this.windows.set(id, w);
    this.backEnds.set(id, new CanvasBackEnd(canvas.getContext('2d')));
    this.bindWindow(w);
    new ResizeObserver(() => this.resized(w)).observe(view);
    this.resized(w);
    this.activate(id);
  },

  windowClosed(id) {
    const w = this.windows.get(id);
    if (!w) return;
    w.panel.remove();
    this.windows.delete(id);
    this.backEnds.delete(id);
    if (this.activeId === id) this.activate(0);
  },

  setCaption(id, caption) {
    const w = this.windows.get(id);
    if (!w) return;
    w.title.textContent = caption;
    w.canvas.setAttribute('aria-label', caption || 'Diagramm');
  },

  setRanges(id, width, height) {
    const w = this.windows.get(id);
    if (!w) return;
    w.spacer.style.width = width + 'px';
    w.spacer.style.height = height + 'px';
  },

  setScroll(id, x, y) {
    const w = this.windows.get(id);
    if (!w) return;
    if (w.scroller.scrollLeft !== x || w.scroller.scrollTop !== y) {
      w.setting = true;
      w.scroller.scrollLeft = x;
      w.scroller.scrollTop = y;
    }
  },

  requestPaint(id) {
    const w = this.windows.get(id);
    if (w) w.dirty = true;
    if (this.paintQueued) return;
    this.paintQueued = true;
    requestAnimationFrame(() => this.paintDirty());
  },

  paintDirty() {
    this.paintQueued = false;
    for (const w of this.windows.values()) {
      if (!w.dirty) continue;
      w.dirty = false;
      this.M._vm_paint(w.id);
    }
    this.queueOutlines();
    this.updateZoom();
    this.saySelection();
  },

  // A screen reader hears what is selected in the active window whenever that changes.
  saySelection() {
    const name = this.M.UTF8ToString(this.M._vm_selection_name(this.activeId));
    if (name === this.said) return;
    this.said = name;
    document.getElementById('selection-said').textContent = name;
    const w = this.windows.get(this.activeId);
    if (w) w.canvas.setAttribute('aria-description', name);
  },

  // Each window's diagram as a tree for a screen reader: the canvas is the tree, its items the
  // outline of the desktop's accessibility, kept in an unseen list the canvas owns; the selection
  // is the active item. Made anew after every painting (at most kOutlineItems items).
  queueOutlines() {
    clearTimeout(this.outlineTimer);
    // After the painting, not in it: a large program's outline takes a while to make.
    this.outlineTimer = setTimeout(() => {
      for (const w of this.windows.values()) {
        const key = this.M.UTF8ToString(this.M._vm_outline_key(w.id));
        if (key === w.outlineState) continue;
        w.outlineState = key;
        this.showOutline(w);
      }
    }, kOutlineDelay);
  },

  showOutline(w) {
    const outline = JSON.parse(this.M.UTF8ToString(this.M._vm_outline(w.id, kOutlineItems)));
    if (!w.outline) {
      w.outline = document.createElement('div');
      w.outline.className = 'unseen';
      w.outline.id = `outline-${w.id}`;
      w.panel.appendChild(w.outline);
      w.canvas.setAttribute('role', 'tree');
    }
    const key = JSON.stringify(outline.items);
    if (key !== w.outlineKey) {
      w.outlineKey = key;
      const counts = new Map();
      for (const item of outline.items) counts.set(item.parent, (counts.get(item.parent) || 0) + 1);
      const seen = new Map();
      w.outline.replaceChildren(...outline.items.map((item) => {
        const e = document.createElement('div');
        e.id = `item-${w.id}-${item.id}`;
        e.setAttribute('role', 'treeitem');
        e.setAttribute('aria-level', item.level);
        seen.set(item.parent, (seen.get(item.parent) || 0) + 1);
        e.setAttribute('aria-posinset', seen.get(item.parent));
        e.setAttribute('aria-setsize', counts.get(item.parent));
        e.textContent = item.name;
        return e;
      }));
      w.canvas.setAttribute('aria-owns', outline.items.map((item) => `item-${w.id}-${item.id}`).join(' '));
    }
    for (const e of w.outline.querySelectorAll('[aria-selected="true"]')) e.setAttribute('aria-selected', 'false');
    if (outline.selected >= 0) {
      const active = document.getElementById(`item-${w.id}-${outline.selected}`);
      active.setAttribute('aria-selected', 'true');
      w.canvas.setAttribute('aria-activedescendant', active.id);
    } else {
      w.canvas.removeAttribute('aria-activedescendant');
    }
  },

  beginPaint(id, dx, dy, scale) {
    const w = this.windows.get(id);
    const ctx = this.backEnds.get(id).ctx;
    const ratio = window.devicePixelRatio || 1;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = 'rgb(245,245,245)';
    ctx.fillRect(0, 0, w.canvas.width, w.canvas.height);
    ctx.setTransform(ratio * scale, 0, 0, ratio * scale, ratio * dx, ratio * dy);
  },
  endPaint() {},

  setTitle(title, modified) {
    document.title = title;
    document.body.dataset.modified = modified ? 'true' : 'false';
  },

  // Called by the module in the middle of its work (the history changed): the states are read
  // when that work is over.
  updateStates() {
    if (this.statesQueued) return;
    this.statesQueued = true;
    setTimeout(() => {
      this.statesQueued = false;
      this.refreshStates();
    }, 0);
  },
  refreshStates() {
    if (!this.M || !this.M._vm_enabled) return;
    // The set of buttons of the view shown.
    const flowchart = this.checked('flowchart');
    for (const { button, img, kind } of this.kindButtons || []) {
      const picture = flowchart ? kind.flowchart : kind.struktogramm;
      button.hidden = !picture;
      if (picture) img.src = kToolBarPictures[picture];
      button.title = this.T((flowchart ? kind.hint : kind.strukturHint) || kind.hint);
    }
    for (const { id, element } of this.items) {
      if (element.closest('.dropdown') && element.closest('.dropdown').hidden) continue;
      element.disabled = !this.enabled(id);
      if (element.hasAttribute('aria-checked')) element.setAttribute('aria-checked', String(this.checked(id)));
    }
    this.updateZoom();
  },
  enabled(id) {
    if (['manual', 'about', 'pasteProgram', 'languageDe', 'languageEn'].includes(id)) return true;
    return this.withText(id, (at) => this.M._vm_enabled(at)) === 1;
  },
  checked(id) {
    if (id === 'languageDe' || id === 'languageEn') return (id === 'languageEn') === (this.chosenLanguage() === 'en');
    return this.withText(id, (at) => this.M._vm_checked(at)) === 1;
  },
  updateZoom() {
    if (!this.M || !this.M._vm_zoom) return;
    document.getElementById('zoom-status').textContent = `${this.M._vm_zoom(this.activeId)} %`;
  },

  download(name, path) {
    let bytes;
    try {
      bytes = this.M.FS.readFile(path);
      this.M.FS.unlink(path);
    } catch (e) {
      console.error(`${path}: ${e.message}`);
      return;
    }
    this.giveToBrowser(name, bytes, name.endsWith('.svg') ? 'image/svg+xml' : 'application/octet-stream');
  },
  giveToBrowser(name, bytes, type) {
    this.downloads.push({ name, bytes });
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  },

  async putFile(folder, file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const path = `${folder}/${file.name.replace(/\//g, '_')}`;
    this.M.FS.writeFile(path, bytes);
    return path;
  },

  savePng(name, width, height, scale) {
    const canvas = document.createElement('canvas');
    canvas.width = Math.ceil(width * scale);
    canvas.height = Math.ceil(height * scale);
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.scale(scale, scale);
    this.backEnds.set(kPictureTarget, new CanvasBackEnd(ctx));
    this.M._vm_paint_picture(kPictureTarget, scale);
    this.backEnds.delete(kPictureTarget);
    canvas.toBlob(async (blob) => {
      this.giveToBrowser(name, new Uint8Array(await blob.arrayBuffer()), 'image/png');
    }, 'image/png');
  },

  print(path) {
    const bytes = this.M.FS.readFile(path);
    this.M.FS.unlink(path);
    const area = document.getElementById('print-area');
    const heading = document.createElement('h1');
    heading.textContent = this.windows.get(this.activeId)?.title.textContent || '';
    const img = document.createElement('img');
    img.alt = heading.textContent;
    img.src = URL.createObjectURL(new Blob([bytes], { type: 'image/svg+xml' }));
    area.replaceChildren(heading, img);
    img.onload = () => window.print();
  },

  copyText(text) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(() => this.copyByHand(text));
    } else {
      this.copyByHand(text);
    }
  },
  copyByHand(text) {
    const area = document.createElement('textarea');
    area.value = text;
    document.body.appendChild(area);
    area.select();
    document.execCommand('copy');
    area.remove();
  },

  dialogs: Dialogs,

  run: {
    output(text) {
      const out = document.getElementById('output');
      out.textContent += text;
      // The panel keeps its last 5000 lines.
      const lines = out.textContent.split('\n');
      if (lines.length > 5000) out.textContent = lines.slice(lines.length - 5000).join('\n');
      out.scrollTop = out.scrollHeight;
    },
    clear() {
      document.getElementById('output').textContent = '';
      document.querySelector('#variables tbody').replaceChildren();
      document.getElementById('output-panel').hidden = false;
      document.getElementById('variables-panel').hidden = false;
    },
    status(text) {
      document.getElementById('run-status').textContent = text;
    },
    variables(json) {
      const body = document.querySelector('#variables tbody');
      body.replaceChildren(...JSON.parse(json).map((v) => {
        const tr = document.createElement('tr');
        if (v.changed) tr.className = 'changed';
        for (const cell of [v.name, v.kind, v.value]) {
          const td = document.createElement('td');
          td.textContent = cell;
          tr.appendChild(td);
        }
        return tr;
      }));
    },
    askForInput(asking, variable) {
      const form = document.getElementById('input-line');
      form.hidden = !asking;
      if (!asking) return;
      document.getElementById('output-panel').hidden = false;
      document.getElementById('input-label').textContent = variable ? Velmora.T('Eingabe für %1:').replace('%1', variable) : Velmora.T('Eingabe:');
      document.getElementById('input-text').focus();
    },
    // The next slice after `delay` ms; at once (a message to itself: timers wait at least 4 ms
    // when they follow each other) when it is 0.
    schedule(delay) {
      clearTimeout(this.timer);
      this.pending = (this.pending || 0) + 1;
      const turn = this.pending;
      const slice = () => {
        if (turn !== this.pending) return;  // scheduled anew meanwhile
        const again = Velmora.M._vm_run_slice();
        if (again >= 0) this.schedule(again);
      };
      if (delay > 0) {
        this.timer = setTimeout(slice, delay);
        return;
      }
      if (!this.channel) {
        this.channel = new MessageChannel();
        this.channel.port1.onmessage = () => this.next && this.next();
      }
      this.next = slice;
      this.channel.port2.postMessage(0);
    },
  },

  // ---- The windows ----
  bindWindow(w) {
    const { id, canvas, scroller } = w;
    scroller.addEventListener('scroll', () => {
      if (w.setting) {
        w.setting = false;
      }
      this.M._vm_scrolled(id, Math.round(scroller.scrollLeft), Math.round(scroller.scrollTop));
    });
    canvas.addEventListener('wheel', (e) => {
      e.preventDefault();
      if (e.ctrlKey) {
        this.M._vm_wheel_zoom(id, e.deltaY < 0 ? 1 : 0, e.offsetX, e.offsetY);
        return;
      }
      scroller.scrollBy(e.shiftKey ? e.deltaY : e.deltaX, e.shiftKey ? 0 : e.deltaY);
    }, { passive: false });
    canvas.addEventListener('focus', () => this.activate(id));
    canvas.addEventListener('mousedown', (e) => {
      if (this.dialogOpen()) return;
      e.preventDefault();
      canvas.focus();
      this.pressed = w;
      const [x, y] = this.windowPoint(w, e);
      this.call('vm_mouse_down', ['number', 'number', 'number', 'number', 'number'],
        [id, e.button, e.detail === 2 ? 1 : 0, x, y]).then(() => {
        if (e.button === 2) this.showPopup(e.clientX, e.clientY);
      });
    });
    canvas.addEventListener('mousemove', (e) => {
      if (this.pressed || this.dialogOpen()) return;
      const [x, y] = this.windowPoint(w, e);
      this.M._vm_mouse_move(id, x, y);
      // The pointer's tip, as the desktop's: the element's problem, how often it ran.
      const tip = this.M.UTF8ToString(this.M._vm_tip(id, x, y));
      if (tip) canvas.title = tip; else canvas.removeAttribute('title');
    });
    canvas.addEventListener('mouseleave', () => { if (!this.pressed) this.M._vm_mouse_left(id); });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  },

  // A window point of the mouse (also outside the window while a button is held).
  windowPoint(w, e) {
    const r = w.canvas.getBoundingClientRect();
    return [Math.round(e.clientX - r.left), Math.round(e.clientY - r.top)];
  },

  // While a button is held the window that took the press follows the mouse, inside or not.
  bindPointer() {
    document.addEventListener('mousemove', (e) => {
      const w = this.pressed;
      if (!w || this.dialogOpen()) return;
      const [x, y] = this.windowPoint(w, e);
      this.M._vm_mouse_move(w.id, x, y);
      this.autoScroll(w, x, y);
    });
    document.addEventListener('mouseup', (e) => {
      const w = this.pressed;
      if (!w) return;
      this.pressed = null;
      clearInterval(w.autoScroll);
      w.autoScroll = null;
      const [x, y] = this.windowPoint(w, e);
      this.call('vm_mouse_up', ['number', 'number', 'number'], [w.id, x, y]);
    });
  },

  // While an element is dragged near an edge, the window scrolls and the mark follows.
  autoScroll(w, x, y) {
    const edge = 20;
    const near = x < edge || y < edge || x > w.width - edge || y > w.height - edge;
    if (!near || !this.M._vm_dragging(w.id)) {
      clearInterval(w.autoScroll);
      w.autoScroll = null;
      return;
    }
    w.last = [x, y];
    if (w.autoScroll) return;
    w.autoScroll = setInterval(() => {
      const [px, py] = w.last;
      const step = (v, size) => Math.round(v < edge ? -(edge - v) : v > size - edge ? v - (size - edge) : 0);
      w.scroller.scrollBy(step(px, w.width), step(py, w.height));
      this.M._vm_mouse_move(w.id, px, py);
    }, 50);
  },

  resized(w) {
    const width = Math.max(1, w.scroller.clientWidth);
    const height = Math.max(1, w.scroller.clientHeight);
    const ratio = window.devicePixelRatio || 1;
    w.width = width;
    w.height = height;
    w.canvas.style.width = width + 'px';
    w.canvas.style.height = height + 'px';
    w.canvas.width = Math.round(width * ratio);
    w.canvas.height = Math.round(height * ratio);
    this.M._vm_resized(w.id, width, height);
    w.dirty = true;
    this.requestPaint(w.id);
  },

  focusWindow() {
    const w = this.windows.get(this.activeId);
    if (w) w.canvas.focus();
  },

  activate(id) {
    if (!this.windows.has(id)) return;
    this.activeId = id;
    for (const w of this.windows.values()) w.panel.classList.toggle('active', w.id === id);
    this.M._vm_activate(id);
    this.updateZoom();
  },

  // ---- Menus, tool bar, keys ----
  keysText(shortcut) {
    const names = this.english ? { Plus: '+', Minus: '-', Equal: '=' } : kGermanKeys;
    return shortcut.split(' ')[0].split('+').map((k) => names[k] || k).join('+');
  },

  buildMenus(menus) {
    const bar = document.getElementById('menubar');
    for (const { menu, items } of menus) {
      if (menu === 'Popup') {
        this.popupItems = items;
        continue;
      }
      const holder = document.createElement('div');
      holder.className = 'menu';
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = this.T('&' + menu).replace(/&(.)/, '$1');
      button.setAttribute('role', 'menuitem');
      button.setAttribute('aria-haspopup', 'true');
      button.setAttribute('aria-expanded', 'false');
      const dropdown = this.buildDropdown(items, menu);
      dropdown.hidden = true;
      button.addEventListener('click', () => {
        const open = dropdown.hidden;
        this.closeMenus();
        if (open) this.openDropdown(button, dropdown);
      });
      holder.append(button, dropdown);
      bar.appendChild(holder);
      for (const item of items) {
        for (const key of item.shortcut.split(' ').filter(Boolean)) this.shortcuts.set(key, item.id);
      }
    }
  },

  buildDropdown(items, label) {
    const dropdown = document.createElement('div');
    dropdown.className = 'dropdown';
    dropdown.setAttribute('role', 'menu');
    dropdown.setAttribute('aria-label', label);
    for (const item of items) {
      if (item.separator && dropdown.childElementCount) dropdown.appendChild(document.createElement('hr'));
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'item';
      b.dataset.command = item.id;
      const checkable = ['struktogramm', 'flowchart', 'checkTexts', 'countRuns', 'highContrast', 'din', 'languageDe', 'languageEn'].includes(item.id);
      b.setAttribute('role', checkable ? 'menuitemcheckbox' : 'menuitem');
      if (checkable) b.setAttribute('aria-checked', 'false');
      const caption = document.createElement('span');
      // Each language under its own name, whatever the page speaks.
      const shown = item.id.startsWith('language') ? item.caption : this.T(item.caption);
      caption.textContent = shown.replace(/&(.)/, '$1');
      b.appendChild(caption);
      if (item.shortcut) {
        const keys = document.createElement('span');
        keys.className = 'keys';
        keys.textContent = this.keysText(item.shortcut);
        b.appendChild(keys);
        b.setAttribute('aria-keyshortcuts', item.shortcut.split(' ')[0].replace('Ctrl', 'Control'));
      }
      b.addEventListener('click', () => this.command(item.id));
      dropdown.appendChild(b);
      this.items.push({ id: item.id, element: b });
    }
    return dropdown;
  },

  openDropdown(button, dropdown) {
    // Items that cannot act on the active window's selection are shown disabled while open.
    dropdown.hidden = false;
    if (button) button.setAttribute('aria-expanded', 'true');
    for (const b of dropdown.querySelectorAll('.item')) {
      b.disabled = !this.enabled(b.dataset.command);
      if (b.hasAttribute('aria-checked')) b.setAttribute('aria-checked', String(this.checked(b.dataset.command)));
    }
    const first = dropdown.querySelector('.item:not(:disabled)');
    if (first) first.focus();
  },

  closeMenus() {
    // The keys go back to the active diagram window when a menu had them.
    if (document.activeElement && document.activeElement.closest('.dropdown, #menubar')) this.focusWindow();
    for (const d of document.querySelectorAll('#menubar .dropdown')) d.hidden = true;
    for (const b of document.querySelectorAll('#menubar > .menu > button')) b.setAttribute('aria-expanded', 'false');
    document.querySelector('.popup')?.remove();
  },

  showPopup(x, y) {
    this.closeMenus();
    const dropdown = this.buildDropdown(this.popupItems, 'Kontextmenü');
    dropdown.classList.add('popup');
    dropdown.style.left = x + 'px';
    dropdown.style.top = y + 'px';
    document.body.appendChild(dropdown);
    this.openDropdown(null, dropdown);
  },

  buildToolBar() {
    const bar = document.getElementById('toolbar');
    const tool = (id, caption) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = caption;
      b.dataset.command = id;
      b.title = caption;
      // As on the desktop, a tool button leaves the focus where it was (in the diagram).
      b.addEventListener('mousedown', (e) => e.preventDefault());
      b.addEventListener('click', () => this.command(id));
      bar.appendChild(b);
      this.items.push({ id, element: b });
      return b;
    };
    // The insert buttons of the kinds' table, each view with its own pictures.
    this.kindButtons = [];
    for (const kind of JSON.parse(this.M.UTF8ToString(this.M._vm_toolbar()))) {
      const b = tool(kind.id, this.T(kind.hint || kind.strukturHint));
      b.textContent = '';
      const img = document.createElement('img');
      img.alt = '';
      b.appendChild(img);
      b.setAttribute('aria-label', this.T(kind.hint || kind.strukturHint));
      this.kindButtons.push({ button: b, img, kind });
    }
    tool('undo', this.T('&Rückgängig').replace('&', ''));
    tool('redo', this.T('&Wiederholen').replace('&', ''));
    tool('start', '▶ ' + this.T('Starten/Fortsetzen'));
    tool('step', this.T('Einzelschritt'));
    tool('pause', this.T('Anhalten'));
    tool('end', this.T('Beenden'));
    const speed = document.createElement('label');
    speed.className = 'speed';
    speed.innerHTML = `<span>${this.T('langsam')}</span><input id="speed" type="range" min="1" max="10" value="10" aria-label="${this.T('Geschwindigkeit')}"><span>${this.T('schnell')}</span>`;
    bar.appendChild(speed);
    speed.querySelector('input').addEventListener('input', (e) => {
      this.M._vm_run_speed(Number(e.target.value));
      this.storeSettings();
    });
  },

  bindPanels() {
    document.getElementById('input-line').addEventListener('submit', (e) => {
      e.preventDefault();
      const input = document.getElementById('input-text');
      const line = input.value;
      input.value = '';
      // The run shows the line in the output when it reads it, as a console does.
      this.call('vm_run_input', ['string'], [line]);
    });
  },

  keyName(e) {
    const parts = [];
    if (e.ctrlKey || e.metaKey) parts.push('Ctrl');
    if (e.shiftKey) parts.push('Shift');
    if (e.altKey) parts.push('Alt');
    let key = e.key;
    if (/^Key[A-Z]$/.test(e.code)) key = e.code.slice(3);
    else if (/^Digit[0-9]$/.test(e.code)) key = e.code.slice(5);
    else if (key === '+' || e.code === 'NumpadAdd') key = 'Plus';
    else if (key === '-' || e.code === 'NumpadSubtract') key = 'Minus';
    else if (key === '=') key = 'Equal';
    else if (key.startsWith('Arrow')) key = key.slice(5);
    return [...parts, key].join('+');
  },

  keyDown(e) {
    if (!this.ready || this.dialogOpen()) return;
    const name = this.keyName(e);
    const typing = e.target.tagName === 'INPUT' || e.target.tagName === 'SELECT';
    if (e.key === 'Escape') this.closeMenus();
    const id = this.shortcuts.get(name) || (e.shiftKey && this.shortcuts.get(name.replace('Shift+', '')) === 'zoomIn' ? 'zoomIn' : undefined);
    if (id && !(typing && !/^(Ctrl|F\d)/.test(name))) {
      e.preventDefault();
      this.command(id);
      return;
    }
    if (typing || e.target.closest('.dropdown')) return;
    // While the program runs, keys that type go to its input line.
    if (this.M._vm_run_taking_keys() && e.key.length === 1 && !e.ctrlKey && !e.altKey) {
      document.getElementById('output-panel').hidden = false;
      document.getElementById('input-line').hidden = false;
      document.getElementById('input-text').focus();
      return;
    }
    const windowKey = kWindowKeys[(e.ctrlKey ? 'Ctrl+' : '') + e.key] ?? (e.ctrlKey ? undefined : kWindowKeys[e.key]);
    // The window's keys reach the active window also when nothing else has the focus.
    if (windowKey === undefined || !(e.target.closest('.window') || e.target === document.body)) return;
    e.preventDefault();
    this.call('vm_key', ['number', 'number'], [this.activeId, windowKey]);
  },

  async dropFile(e) {
    e.preventDefault();
    const file = e.dataTransfer.files[0];
    if (!file || this.dialogOpen()) return;
    const path = await this.putFile('/Geoeffnet', file);
    this.call('vm_load_file', ['string'], [path]);
  },

  // "Aus Zwischenablage einfügen": the clipboard's text when the browser hands it over, else a box
  // to paste it into.
  async pasteProgram() {
    if (this.dialogOpen()) return;
    let text = null;
    try {
      text = await navigator.clipboard.readText();
    } catch (e) {
      text = null;
    }
    if (text === null) text = await Dialogs.pasteBox();
    if (text === null) return;
    await this.call('vm_paste_program', ['string'], [text]);
  },

  chooseLanguage(language) {
    const change = language !== this.chosenLanguage();
    try { localStorage.setItem('velmora.language', language); } catch (e) { /* not kept */ }
    if (!change || (language === 'en') === this.english) return;
    // Said in both languages: whoever chose may not read the one the page speaks.
    return Dialogs.message('Information', 'Die Sprache wechselt beim nächsten Start von Velmora.\nThe language changes when Velmora starts next.', false);
  },

  showManual() {
    const panel = document.getElementById('manual-panel');
    const article = document.getElementById('manual');
    if (!article.childElementCount) article.innerHTML = Markdown.html(kManuals[this.english && kManuals.en ? 'en' : 'de']);
    panel.hidden = false;
    document.getElementById('manual-close').onclick = () => { panel.hidden = true; this.focusWindow(); };
  },

  // ---- Settings (what the desktop remembers) ----
  storeSettings() {
    try {
      localStorage.setItem('velmora.settings', JSON.stringify({
        flowchart: this.checked('flowchart'),
        checkTexts: this.checked('checkTexts'),
        countRuns: this.checked('countRuns'),
        highContrast: this.checked('highContrast'),
        din: this.checked('din'),
        speed: Number(document.getElementById('speed').value),
      }));
    } catch (e) { /* storage may be switched off */ }
  },
  restoreSettings() {
    let s = null;
    try { s = JSON.parse(localStorage.getItem('velmora.settings') || 'null'); } catch (e) { s = null; }
    if (!s) return;
    if (s.flowchart !== undefined) this.withText(s.flowchart ? 'flowchart' : 'struktogramm', (at) => this.M._vm_command(at));
    if (s.checkTexts) this.withText('checkTexts', (at) => this.M._vm_command(at));
    if (s.countRuns) this.withText('countRuns', (at) => this.M._vm_command(at));
    if (s.highContrast) this.withText('highContrast', (at) => this.M._vm_command(at));
    if (s.din) this.withText('din', (at) => this.M._vm_command(at));
    if (s.speed) {
      document.getElementById('speed').value = s.speed;
      this.M._vm_run_speed(s.speed);
    }
  },

  // ---- The recovery copy (IndexedDB) ----
  database() {
    if (!this.db) {
      this.db = new Promise((resolve, reject) => {
        const open = indexedDB.open('velmora', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('recovery', { keyPath: 'tab' });
        open.onsuccess = () => resolve(open.result);
        open.onerror = () => reject(open.error);
      });
    }
    return this.db;
  },
  async store(mode, work) {
    const db = await this.database();
    return new Promise((resolve, reject) => {
      const t = db.transaction('recovery', mode);
      const result = work(t.objectStore('recovery'));
      t.oncomplete = () => resolve(result && result.result);
      t.onerror = () => reject(t.error);
    });
  },
  writeRecovery() {
    if (!this.ready) return;
    const version = this.M._vm_state_version();
    if (!this.M._vm_modified()) {
      if (this.recoveryVersion !== undefined) {
        this.recoveryVersion = undefined;
        this.store('readwrite', (s) => s.delete(this.tabId)).catch(() => {});
      }
      return;
    }
    if (version === this.recoveryVersion) return;
    const path = '/Wiederherstellung.str';
    if (!this.withText(path, (at) => this.M._vm_write_recovery(at))) return;
    const bytes = this.M.FS.readFile(path);
    this.M.FS.unlink(path);
    const fileName = this.M.UTF8ToString(this.M._vm_file_name());
    this.recoveryVersion = version;
    this.store('readwrite', (s) => s.put({ tab: this.tabId, time: Date.now(), fileName, bytes })).catch(() => {});
  },
  // Another tab's copy is offered only when that tab is gone: each tab holds a lock of its own
  // for as long as it lives.
  async holdLock() {
    if (!navigator.locks) return;
    navigator.locks.request(`velmora-${this.tabId}`, () => new Promise(() => {}));
  },
  async tabGone(tab) {
    if (!navigator.locks) return true;
    return navigator.locks.request(`velmora-${tab}`, { ifAvailable: true }, (lock) => lock !== null);
  },
  async offerRecovery() {
    this.holdLock();
    let copies = [];
    try {
      copies = await this.store('readonly', (s) => s.getAll());
    } catch (e) {
      return;
    }
    copies.sort((a, b) => b.time - a.time);
    for (const copy of copies) {
      if (copy.tab === this.tabId || !(await this.tabGone(copy.tab))) continue;
      const question = this.M.UTF8ToString(this.M._vm_recovery_question(Math.floor(copy.time / 1000)));
      const yes = (await Dialogs.choice('Struktogramme', question, ['Ja', 'Nein'], 0)) === 0;
      await this.store('readwrite', (s) => s.delete(copy.tab));
      if (!yes) continue;
      const path = '/Wiederherstellung.str';
      this.M.FS.writeFile(path, copy.bytes);
      await this.call('vm_restore', ['string', 'string'], [path, copy.fileName]);
      this.M.FS.unlink(path);
      this.writeRecovery();
      return;
    }
  },
};

// The manual's Markdown, as far as it uses it: headings, paragraphs, lists, tables, code and bold.
const Markdown = {
  escape(t) {
    return t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  },
  inline(t) {
    return this.escape(t).replace(/`([^`]+)`/g, '<code>$1</code>').replace(/\*\*([^*]+)\*\*/g, '<strong>$1</strong>');
  },
  html(text) {
    const out = [];
    const lines = text.split('\n');
    for (let i = 0; i < lines.length;) {
      const line = lines[i];
      if (/^#{1,6} /.test(line)) {
        const level = line.indexOf(' ');
        out.push(`<h${level}>${this.inline(line.slice(level + 1))}</h${level}>`);
        i++;
      } else if (line.startsWith('|')) {
        const rows = [];
        while (i < lines.length && lines[i].startsWith('|')) rows.push(lines[i++]);
        const cells = (r) => r.slice(1, -1).split('|').map((c) => this.inline(c.trim()));
        out.push('<table><thead><tr>' + cells(rows[0]).map((c) => `<th>${c}</th>`).join('') + '</tr></thead><tbody>' +
          rows.slice(2).map((r) => '<tr>' + cells(r).map((c) => `<td>${c}</td>`).join('') + '</tr>').join('') + '</tbody></table>');
      } else if (/^(\d+\.|-) /.test(line)) {
        const ordered = /^\d/.test(line);
        const items = [];
        while (i < lines.length && (/^(\d+\.|-) /.test(lines[i]) || /^ {2,}\S/.test(lines[i]))) {
          if (/^ {2,}/.test(lines[i])) items[items.length - 1] += ' ' + lines[i].trim();
          else items.push(lines[i].replace(/^(\d+\.|-) /, ''));
          i++;
        }
        const tag = ordered ? 'ol' : 'ul';
        out.push(`<${tag}>` + items.map((t) => `<li>${this.inline(t)}</li>`).join('') + `</${tag}>`);
      } else if (line.startsWith('```')) {
        const code = [];
        for (i++; i < lines.length && !lines[i].startsWith('```'); i++) code.push(lines[i]);
        i++;
        out.push(`<pre><code>${this.escape(code.join('\n'))}</code></pre>`);
      } else if (line.trim() === '') {
        i++;
      } else {
        const para = [];
        while (i < lines.length && lines[i].trim() !== '' && !/^(#|\||```|(\d+\.|-) )/.test(lines[i])) para.push(lines[i++]);
        out.push(`<p>${this.inline(para.join(' '))}</p>`);
      }
    }
    return out.join('\n');
  },
};
