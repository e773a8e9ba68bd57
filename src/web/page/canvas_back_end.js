'use strict';
// The canvas back end: draws the library's canvas calls (render/canvas.h) on an HTML canvas with
// the pixel rules of the desktop's smooth surface: a one-pixel line covers the pixels from its
// start up to, not including, its end; a rectangle with a one-pixel pen covers columns x1 to
// x2 - 1 and rows y1 to y2 - 1; a text's top-left corner is at (x, y). A recorder may listen:
// then every call is also noted with the state it draws with (the tests compare the notes with
// `velmora-cli trace`).

const kWindowColour = 0xFF000005;

function cssColour(colour) {
  colour = colour >>> 0;
  if (colour === kWindowColour) return '#ffffff';
  const r = colour & 0xFF;
  const g = (colour >>> 8) & 0xFF;
  const b = (colour >>> 16) & 0xFF;
  return `rgb(${r},${g},${b})`;
}

// The page's fonts for the fonts the library names ("MS Sans Serif/13": name and pixel size).
function cssFont(font) {
  const slash = font.lastIndexOf('/');
  const name = font.slice(0, slash);
  const size = font.slice(slash + 1);
  const families = /times/i.test(name)
    ? '"Times New Roman", "Liberation Serif", serif'
    : '"Liberation Sans", Arial, Helvetica, sans-serif';
  return `${size}px ${families}`;
}

const measuring = document.createElement('canvas').getContext('2d');
const fontMetrics = new Map();

function metricsOf(font) {
  let m = fontMetrics.get(font);
  if (!m) {
    measuring.font = cssFont(font);
    const t = measuring.measureText('Hg');
    const ascent = Math.ceil(t.fontBoundingBoxAscent);
    const descent = Math.ceil(t.fontBoundingBoxDescent);
    m = { ascent, height: ascent + descent };
    fontMetrics.set(font, m);
  }
  return m;
}

function measureText(font, text) {
  measuring.font = cssFont(font);
  return Math.round(measuring.measureText(text).width);
}

class CanvasBackEnd {
  constructor(context) {
    this.ctx = context;
    this.x = 0;
    this.y = 0;
    this.phase = 0; // where the dots of a dotted line go on
    this.recorder = null;
  }

  note(call) {
    if (this.recorder) this.recorder.push(call);
  }

  moveTo(x, y) {
    this.note({ op: 'MoveTo', args: [x, y] });
    this.x = x;
    this.y = y;
    this.phase = 0;
  }

  lineTo(x, y, pen, width, dot) {
    this.note({ op: 'LineTo', args: [x, y], pen: [pen >>> 0, width, dot] });
    this.line(this.x, this.y, x, y, pen, width, dot, this.phase);
    this.phase += Math.max(Math.abs(x - this.x), Math.abs(y - this.y));
    this.x = x;
    this.y = y;
  }

  line(ax, ay, bx, by, pen, width, dot, phase) {
    if (ax === bx && ay === by) return;
    const ctx = this.ctx;
    const w = Math.max(width, 1);
    const dx = bx - ax;
    const dy = by - ay;
    if (!dot && (dx === 0 || dy === 0)) {
      const from = Math.floor(w / 2);
      ctx.fillStyle = cssColour(pen);
      if (dy === 0) ctx.fillRect(dx > 0 ? ax : bx + 1, ay - from, Math.abs(dx), w);
      else ctx.fillRect(ax - from, dy > 0 ? ay : by + 1, w, Math.abs(dy));
      return;
    }
    ctx.save();
    ctx.strokeStyle = cssColour(pen);
    ctx.lineWidth = w;
    ctx.lineCap = 'butt';
    const across = w % 2 ? 0.5 : 0;
    if (dot) {
      ctx.setLineDash([1, 1]);
      ctx.lineDashOffset = phase;
    }
    ctx.beginPath();
    if (dx === 0 || dy === 0) {
      // From the pixel edge where the run starts, so that a dot of one pixel is one pixel.
      const sx = Math.sign(dx);
      const sy = Math.sign(dy);
      const startX = dx === 0 ? ax + across : ax + (sx < 0 ? 1 : 0);
      const startY = dy === 0 ? ay + across : ay + (sy < 0 ? 1 : 0);
      ctx.moveTo(startX, startY);
      ctx.lineTo(startX + dx, startY + dy);
    } else {
      ctx.moveTo(ax + 0.5, ay + 0.5);
      ctx.lineTo(bx + 0.5, by + 0.5);
    }
    ctx.stroke();
    ctx.restore();
  }

  rectangle(x1, y1, x2, y2, pen, width, dot, brush, solid) {
    this.note({ op: 'Rectangle', args: [x1, y1, x2, y2], pen: [pen >>> 0, width, dot], brush: [brush >>> 0, solid] });
    if (x2 <= x1 || y2 <= y1) return;
    const ctx = this.ctx;
    if (solid) {
      ctx.fillStyle = cssColour(brush);
      ctx.fillRect(x1, y1, x2 - x1, y2 - y1);
    }
    const w = Math.max(width, 1);
    if (!dot) {
      const half = Math.floor(w / 2);
      const ww = x2 - x1 + 2 * half;
      const hh = y2 - y1 + 2 * half;
      ctx.fillStyle = cssColour(pen);
      ctx.fillRect(x1 - half, y1 - half, ww, w);
      ctx.fillRect(x1 - half, y2 - 1 - half, ww, w);
      ctx.fillRect(x1 - half, y1 - half, w, hh);
      ctx.fillRect(x2 - 1 - half, y1 - half, w, hh);
      return;
    }
    this.outline([x1, y1, x2 - 1, y1, x2 - 1, y2 - 1, x1, y2 - 1], pen, width, dot);
  }

  outline(xy, pen, width, dot) {
    let phase = 0;
    const n = xy.length / 2;
    for (let i = 0; i < n; i++) {
      const ax = xy[2 * i];
      const ay = xy[2 * i + 1];
      const bx = xy[(2 * i + 2) % xy.length];
      const by = xy[(2 * i + 3) % xy.length];
      this.line(ax, ay, bx, by, pen, width, dot, phase);
      phase += Math.max(Math.abs(bx - ax), Math.abs(by - ay));
    }
  }

  polygon(xy, pen, width, dot, brush, solid) {
    this.note({ op: 'Polygon', args: xy.slice(), pen: [pen >>> 0, width, dot], brush: [brush >>> 0, solid] });
    if (xy.length === 0) return;
    const ctx = this.ctx;
    if (solid && xy.length > 4) {
      ctx.fillStyle = cssColour(brush);
      ctx.beginPath();
      ctx.moveTo(xy[0] + 0.5, xy[1] + 0.5);
      for (let i = 2; i < xy.length; i += 2) ctx.lineTo(xy[i] + 0.5, xy[i + 1] + 0.5);
      ctx.closePath();
      ctx.fill();
    }
    this.outline(xy, pen, width, dot);
  }

  ellipse(x1, y1, x2, y2, pen, width, dot, brush, solid) {
    this.note({ op: 'Ellipse', args: [x1, y1, x2, y2], pen: [pen >>> 0, width, dot], brush: [brush >>> 0, solid] });
    if (x2 <= x1 || y2 <= y1) return;
    const ctx = this.ctx;
    ctx.save();
    ctx.beginPath();
    ctx.ellipse((x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1 - 1) / 2, (y2 - y1 - 1) / 2, 0, 0, 2 * Math.PI);
    if (solid) {
      ctx.fillStyle = cssColour(brush);
      ctx.fill();
    }
    ctx.strokeStyle = cssColour(pen);
    ctx.lineWidth = Math.max(width, 1);
    if (dot) ctx.setLineDash([1, 1]);
    ctx.stroke();
    ctx.restore();
  }

  textOut(x, y, text, font, colour, brush, solid, w, h) {
    this.note({ op: 'TextOut', args: [x, y], text, font: colour >>> 0, brush: [brush >>> 0, solid] });
    const ctx = this.ctx;
    if (solid && w > 0) {
      ctx.fillStyle = cssColour(brush);
      ctx.fillRect(x, y, w, h);
    }
    if (!text) return;
    ctx.fillStyle = cssColour(colour);
    ctx.font = cssFont(font);
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(text, x, y + metricsOf(font).ascent);
  }
}
