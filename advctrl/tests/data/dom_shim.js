// A tiny page for the DHTML view tests: elements kept in a JSON file between runs, reached by the
// standard DOM calls the view's scripts may use (getElementById, innerText, innerHTML, value,
// checked, select options with add/remove/selectedIndex, attributes, the Option constructor).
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
  };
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

const document = {
  getElementById: element,
  getElementsByName: (name) => Object.keys(state).filter((id) => state[id].name === name).map(element),
};
const result = eval(fs.readFileSync(scriptFile, 'utf8'));
fs.writeFileSync(stateFile, JSON.stringify(state));
if (typeof result === 'string') process.stdout.write('S:' + result);
else if (typeof result === 'number') process.stdout.write('N:' + result);
else if (typeof result === 'boolean') process.stdout.write('B:' + (result ? 1 : 0));
else process.stdout.write('U');
