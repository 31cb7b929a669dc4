// A tiny page for the DHTML view tests: elements kept in a JSON file between runs, reached by the
// standard DOM calls the view's scripts may use (getElementById, innerText, innerHTML, value,
// checked, select options with add/remove/selectedIndex, attributes, the Option constructor),
// event listeners (kept as their source text, so they must stand on their own), click(), and
// window.external, whose calls are queued in the state ("__external") for the host to answer.
// Usage: node dom_shim.js state.json script.js  -> prints S:<text> | N:<number> | B:<0|1> | U
'use strict';
const fs = require('fs');
const [stateFile, scriptFile] = process.argv.slice(2);
const state = JSON.parse(fs.readFileSync(stateFile, 'utf8'));

function Option(text, value, defaultSelected, selected) {
  this.text = String(text);
  this.value = String(value);
  this.defaultSelected = !!defaultSelected;
  this.selected = !!selected;
}

function element(id) {
  const d = state[id];
  if (!d) return null;
  const e = {
    tagName: d.tag,
    get innerText() { return d.text || ''; },
    set innerText(t) { d.text = String(t); d.html = String(t); },
    get innerHTML() { return d.html || ''; },
    set innerHTML(h) { d.html = String(h); d.text = String(h).replace(/<[^>]*>/g, ''); },
    get checked() { return !!d.checked; },
    set checked(c) { d.checked = !!c; },
    focus() { d.focused = true; },
    get title() { return d.title || ''; },
    set title(t) { d.title = String(t); },
    get tabIndex() { return d.tabIndex || 0; },
    set tabIndex(i) { d.tabIndex = Number(i); },
    setAttribute(name, value) { (d.attrs = d.attrs || {})[name] = String(value); },
    removeAttribute(name) { if (d.attrs) delete d.attrs[name]; },
    get id() { return id; },
    get className() { return d.className || ''; },
    addEventListener(type, f) { (d.listeners = d.listeners || []).push({ type, src: f.toString() }); },
    removeEventListener(type, f) {
      const src = f.toString();
      d.listeners = (d.listeners || []).filter((l) => l.type !== type || l.src !== src);
    },
    click() {
      const ev = { type: 'click', srcElement: e, cancelBubble: false };
      for (const l of (d.listeners || []).filter((l) => l.type === 'click')) eval('(' + l.src + ')')(ev);
    },
  };
  // The view's expando: functions stored by index, kept as source text.
  e.__korvixDHtml = new Proxy({}, {
    get: (t, k) => (d.expando && d.expando[k] ? eval('(' + d.expando[k] + ')') : undefined),
    set: (t, k, f) => { (d.expando = d.expando || {})[k] = f.toString(); return true; },
    deleteProperty: (t, k) => { if (d.expando) delete d.expando[k]; return true; },
  });
  if (d.tag === 'INPUT') {
    Object.defineProperty(e, 'value', { get: () => d.value || '', set: (v) => { d.value = String(v); } });
  }
  if (d.tag === 'SELECT') {
    d.options = d.options || [];
    if (d.selectedIndex === undefined) d.selectedIndex = d.options.length ? 0 : -1;
    e.options = d.options;
    e.add = (o, before) => {
      const at = before === undefined || before === null || before < 0 || before > d.options.length ? d.options.length : before;
      d.options.splice(at, 0, { text: o.text, value: o.value });
      if (d.selectedIndex < 0) d.selectedIndex = 0;
      else if (at <= d.selectedIndex && d.options.length > 1) d.selectedIndex++;
    };
    e.remove = (i) => {
      if (i < 0 || i >= d.options.length) return;
      d.options.splice(i, 1);
      if (d.selectedIndex >= d.options.length) d.selectedIndex = d.options.length - 1;
    };
    Object.defineProperty(e, 'selectedIndex', {
      get: () => d.selectedIndex,
      set: (i) => { d.selectedIndex = i >= 0 && i < d.options.length ? i : -1; },
    });
    Object.defineProperty(e, 'value', {
      get: () => (d.selectedIndex >= 0 ? d.options[d.selectedIndex].value : ''),
      set: (v) => { d.selectedIndex = d.options.findIndex((o) => o.value === String(v)); },
    });
  }
  return e;
}

const ids = () => Object.keys(state).filter((id) => !id.startsWith('__'));
const document = {
  getElementById: element,
  getElementsByName: (name) => ids().filter((id) => state[id].name === name).map(element),
  getElementsByClassName: (name) => ids().filter((id) => state[id].className === name).map(element),
  getElementsByTagName: (tag) => ids().filter((id) => state[id].tag === String(tag).toUpperCase()).map(element),
  readyState: 'complete',
};
const window = {
  external: new Proxy({}, {
    get: (t, name) => (...args) => { (state.__external = state.__external || []).push([name, args]); },
  }),
};
const result = eval(fs.readFileSync(scriptFile, 'utf8'));
const calls = state.__external || [];
delete state.__external;
fs.writeFileSync(stateFile, JSON.stringify(state));
if (typeof result === 'string') process.stdout.write('S:' + result);
else if (typeof result === 'number') process.stdout.write('N:' + result);
else if (typeof result === 'boolean') process.stdout.write('B:' + (result ? 1 : 0));
else process.stdout.write('U');
// Then one line per window.external call: "\x01" name, then each argument as n<number> or s<text>,
// tab-separated and URI-escaped.
for (const [name, args] of calls) {
  const parts = args.map((a) => (typeof a === 'number' ? 'n' + a : 's' + encodeURIComponent(String(a))));
  process.stdout.write('\x01' + [name].concat(parts).join('\t'));
}
