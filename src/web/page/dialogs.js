'use strict';
// The dialogs the document library asks for, as boxes over the page. Each returns a promise of
// the answer; the program waits for it (the page runs on meanwhile, but takes no other input).
// Escape and the box's close button answer as "Abbrechen" (or "Nein") would.

const Dialogs = {
  layer: null,

  open(title, build) {
    return new Promise((resolve) => {
      const layer = document.getElementById('dialog-layer');
      const before = document.activeElement;
      const box = document.createElement('div');
      box.className = 'dialog';
      box.setAttribute('role', 'dialog');
      box.setAttribute('aria-modal', 'true');
      const heading = document.createElement('h2');
      heading.id = 'dialog-title';
      heading.textContent = Velmora.T(title);
      box.setAttribute('aria-labelledby', heading.id);
      box.appendChild(heading);
      const body = document.createElement('div');
      body.className = 'body';
      box.appendChild(body);
      const buttons = document.createElement('div');
      buttons.className = 'buttons';
      box.appendChild(buttons);
      let done = false;
      const finish = (answer) => {
        if (done) return;
        done = true;
        layer.replaceChildren();
        layer.hidden = true;
        // The focus goes back where it was, or to the diagram when that is gone (a menu closed).
        if (before && before.isConnected && before !== document.body && !before.closest('.dropdown')) before.focus();
        else Velmora.focusWindow();
        resolve(answer);
      };
      const parts = build({ body, buttons, finish });
      box.addEventListener('keydown', (e) => {
        e.stopPropagation();
        if (e.key === 'Escape') {
          e.preventDefault();
          finish(parts.cancel);
        } else if (e.key === 'Enter' && parts.enter !== undefined && e.target.tagName !== 'BUTTON') {
          e.preventDefault();
          parts.enter();
        } else if (e.key === 'Tab') {
          // The focus stays inside the box.
          const focusable = [...box.querySelectorAll('input, select, button')];
          const i = focusable.indexOf(document.activeElement);
          const next = e.shiftKey ? (i <= 0 ? focusable.length - 1 : i - 1) : (i + 1) % focusable.length;
          e.preventDefault();
          focusable[next].focus();
        }
      });
      layer.replaceChildren(box);
      layer.hidden = false;
      const first = parts.focus || buttons.querySelector('button');
      first.focus();
      if (first.select) first.select();
    });
  },

  button(buttons, caption, onClick) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = Velmora.T(caption);
    b.addEventListener('click', onClick);
    buttons.appendChild(b);
    return b;
  },

  text(body, text, error) {
    const p = document.createElement('p');
    p.textContent = Velmora.T(text);
    if (error) body.classList.add('error');
    body.appendChild(p);
    return p;
  },

  field(body, caption, value) {
    const label = document.createElement('label');
    label.textContent = Velmora.T(caption);
    const input = document.createElement('input');
    input.type = 'text';
    input.value = value;
    label.appendChild(input);
    body.appendChild(label);
    return input;
  },

  // A note under the fields while a text holds characters a structure file cannot store.
  unstorableNote(body, inputs, ok) {
    const note = document.createElement('div');
    note.className = 'note';
    note.setAttribute('role', 'alert');
    body.appendChild(note);
    const check = () => {
      const bad = Velmora.unstorable(inputs.map((input) => input.value).join(''));
      note.textContent = bad ? Velmora.T('Diese Zeichen können nicht gespeichert werden: %1').replace('%1', bad) : '';
      ok.disabled = bad.length > 0;
    };
    for (const input of inputs) input.addEventListener('input', check);
    check();
    return () => !ok.disabled;
  },

  message(title, text, error) {
    return this.open(title, ({ body, buttons, finish }) => {
      this.text(body, text, error);
      this.button(buttons, 'OK', () => finish(undefined));
      return { cancel: undefined, enter: () => finish(undefined) };
    });
  },

  input(caption, prompt, value) {
    return this.open(caption, ({ body, buttons, finish }) => {
      const input = this.field(body, prompt, value);
      input.maxLength = Math.max(255, value.length);
      const ok = this.button(buttons, 'OK', () => accept());
      this.button(buttons, 'Abbrechen', () => finish(null));
      const storable = this.unstorableNote(body, [input], ok);
      const accept = () => { if (storable()) finish(input.value); };
      return { cancel: null, enter: accept, focus: input };
    });
  },

  countingLoop(variable, start, end) {
    return this.open('Zählschleife', ({ body, buttons, finish }) => {
      const v = this.field(body, 'Variable', variable);
      const s = this.field(body, 'von', start);
      const e = this.field(body, 'bis', end);
      const ok = this.button(buttons, 'OK', () => accept());
      this.button(buttons, 'Abbrechen', () => finish(null));
      const storable = this.unstorableNote(body, [v, s, e], ok);
      const accept = () => { if (storable()) finish([v.value, s.value, e.value]); };
      return { cancel: null, enter: accept, focus: v };
    });
  },

  // A multiple selection: its selector and its cases (lines "FROM LABEL"), added, removed, moved
  // and labelled, and whether it has "sonst". Answers the same lines and "sonst" or "" last.
  cases(caption, lines, otherwise) {
    return this.open(caption, ({ body, buttons, finish }) => {
      const selector = this.field(body, 'Auswahl (der Wert, nach dem gewählt wird):', lines[0]);
      const heading = document.createElement('div');
      heading.textContent = Velmora.T("&Fälle (Werte und Bereiche durch Kommas getrennt, z. B. 1, 2 oder 'a'..'z'):").replace('&', '');
      body.appendChild(heading);
      const list = document.createElement('div');
      list.className = 'cases';
      list.setAttribute('role', 'list');
      body.appendChild(list);
      const row = (from, label) => {
        const r = document.createElement('div');
        r.setAttribute('role', 'listitem');
        r.dataset.from = from;
        const input = document.createElement('input');
        input.type = 'text';
        input.value = label;
        input.setAttribute('aria-label', 'Fall');
        r.appendChild(input);
        for (const [caption, act] of [['Nach oben', -1], ['Nach unten', 1], ['Fall entfernen', 0]]) {
          this.button(r, caption, () => {
            if (act === 0) {
              if (list.children.length + (other.checked ? 1 : 0) > 2) r.remove();
            } else if (act < 0 && r.previousSibling) {
              list.insertBefore(r, r.previousSibling);
            } else if (act > 0 && r.nextSibling) {
              list.insertBefore(r.nextSibling, r);
            }
          });
        }
        list.appendChild(r);
        return input;
      };
      for (const line of lines.slice(1)) {
        const blank = line.indexOf(' ');
        row(line.slice(0, blank), line.slice(blank + 1));
      }
      this.button(body, 'Fall hinzufügen', () => row('0', '').focus());
      const label = document.createElement('label');
      label.className = 'check';
      const other = document.createElement('input');
      other.type = 'checkbox';
      other.checked = otherwise;
      label.append(other, ' ' + Velmora.T('mit dem Fall „&sonst“ (wenn kein anderer passt)').replace('&', ''));
      body.appendChild(label);
      const note = document.createElement('div');
      note.className = 'note';
      note.setAttribute('role', 'alert');
      body.appendChild(note);
      const ok = this.button(buttons, 'OK', () => accept());
      this.button(buttons, 'Abbrechen', () => finish(null));
      const accept = () => {
        const texts = [selector, ...list.querySelectorAll('input[type=text]')].map((i) => i.value);
        const bad = Velmora.unstorable(texts.join(''));
        note.textContent = bad ? Velmora.T('Diese Zeichen können nicht gespeichert werden: %1').replace('%1', bad) : '';
        if (bad) return;
        const cases = [...list.children].map((r) => `${r.dataset.from} ${r.querySelector('input').value}`);
        if (cases.length + (other.checked ? 1 : 0) < 2) return;
        finish([selector.value, ...cases, other.checked ? 'sonst' : '']);
      };
      return { cancel: null, enter: accept, focus: selector };
    });
  },

  // A box to paste a Pascal program into, when the browser does not hand over its clipboard.
  pasteBox() {
    return this.open('Aus Zwischenablage einfügen', ({ body, buttons, finish }) => {
      const label = document.createElement('label');
      label.textContent = Velmora.T('Den Pascal-Text hier einfügen (Strg+V):');
      const area = document.createElement('textarea');
      label.appendChild(area);
      body.appendChild(label);
      this.button(buttons, 'OK', () => finish(area.value));
      this.button(buttons, 'Abbrechen', () => finish(null));
      return { cancel: null, focus: area };
    });
  },

  // Buttons in order; Enter chooses `first`; Escape the last (Abbrechen, Nein).
  choice(title, text, captions, first) {
    return this.open(title, ({ body, buttons, finish }) => {
      this.text(body, text, false);
      const made = captions.map((c, i) => this.button(buttons, c, () => finish(i)));
      return { cancel: captions.length - 1, focus: made[first] };
    });
  },

  // The browser's file chooser; the file goes into the page's file system under `folder`.
  openFile(folder, accept) {
    return new Promise((resolve) => {
      const chooser = document.getElementById('file-chooser');
      chooser.accept = accept;
      chooser.value = '';
      const done = async () => {
        chooser.removeEventListener('change', done);
        chooser.removeEventListener('cancel', cancelled);
        const file = chooser.files[0];
        if (!file) return resolve(null);
        resolve(await Velmora.putFile(folder, file));
      };
      const cancelled = () => {
        chooser.removeEventListener('change', done);
        chooser.removeEventListener('cancel', cancelled);
        resolve(null);
      };
      chooser.addEventListener('change', done);
      chooser.addEventListener('cancel', cancelled);
      chooser.click();
    });
  },

  // The name a download gets, and of several kinds which one (filters: "Name (*.ext)|*.ext").
  saveName(name, filters, filter) {
    return this.open('Speichern unter', ({ body, buttons, finish }) => {
      const input = this.field(body, 'Dateiname', name);
      let select = null;
      if (filters.length > 1) {
        const label = document.createElement('label');
        label.textContent = Velmora.T('Dateityp');
        select = document.createElement('select');
        filters.forEach((f, i) => {
          const o = document.createElement('option');
          o.value = i;
          o.textContent = f.split('|')[0];
          select.appendChild(o);
        });
        select.value = filter;
        // The name takes the extension of the kind chosen.
        select.addEventListener('change', () => {
          const ext = filters[select.value].split('|')[1].replace('*', '');
          if (ext !== '.*') input.value = input.value.replace(/(\.[^.]*)?$/, ext);
        });
        label.appendChild(select);
        body.appendChild(label);
      }
      const ok = this.button(buttons, 'Speichern', () => accept());
      this.button(buttons, 'Abbrechen', () => finish(null));
      const storable = this.unstorableNote(body, [input], ok);
      const accept = () => {
        if (!storable() || !input.value.trim()) return;
        finish({ name: input.value.trim(), filter: select ? Number(select.value) : filter });
      };
      return { cancel: null, enter: accept, focus: input };
    });
  },
};

