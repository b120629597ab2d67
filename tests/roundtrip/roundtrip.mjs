// F2 on real code: every document of the corpus goes to Chinese-keyword code
// and back through lorvex-cli, and the result is compared with the original
// as parsed documents: web pages by parse5 (elements, attributes, text; the
// code of script elements and style elements and style attributes parsed as
// JavaScript and CSS), scripts by acorn (the syntax tree without positions),
// style sheets by css-tree (the rules as css-tree writes them back). Prints
// every failure with its first difference and the share that comes back
// equivalent, and fails below the required share.
//
// Usage: node roundtrip.mjs LORVEX_CLI NODE_MODULES CORPUS_LIST [REQUIRED_PERCENT]
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [cli, modules, corpusList, requiredArg] = process.argv.slice(2);
if (!cli || !modules || !corpusList) {
  console.error('usage: node roundtrip.mjs LORVEX_CLI NODE_MODULES CORPUS_LIST [REQUIRED_PERCENT]');
  process.exit(2);
}
const required = Number(requiredArg ?? 95);
if (!existsSync(path.join(modules, 'parse5'))) {
  console.error(`roundtrip: no parsers in ${modules}: run scripts/install-corpus.sh ${path.dirname(modules)}`);
  process.exit(2);
}
const require = createRequire(path.join(path.resolve(modules), 'index.js'));
const parse5 = require('parse5');
const acorn = require('acorn');
const csstree = require('css-tree');

function lorvex(args, input) {
  return execFileSync(cli, [...args, '--encoding', 'utf-8', '-'], { input, maxBuffer: 1 << 28 }).toString('utf8');
}

// F2 translates style sheets and scripts inside their elements: the document
// goes in wrapped in one, and the translated element's tags are cut off.
function throughChinese(source, kind) {
  if (kind === 'wei') return lorvex(['to-english', '--kind', 'wei'], lorvex(['to-chinese'], source));
  const [open, close] = kind === 'css' ? ['<style>\n', '</style>'] : ['<script>\n', '</script>'];
  const chinese = lorvex(['to-chinese'], open + source + close);
  const inside = chinese.slice(chinese.indexOf('>') + 1, chinese.lastIndexOf('<'));
  return lorvex(['to-english', '--kind', kind], inside);
}

// Syntax trees and rule lists as plain values, without positions.
function scriptTree(code) {
  const options = { ecmaVersion: 'latest', allowHashBang: true, allowReturnOutsideFunction: true };
  try {
    return strip(acorn.parse(code, { ...options, sourceType: 'script' }));
  } catch {
    try {
      return strip(acorn.parse(code, { ...options, sourceType: 'module' }));
    } catch (e) {
      return { unparsable: e.message };
    }
  }
}

function strip(node) {
  if (Array.isArray(node)) return node.map(strip);
  if (node === null || typeof node !== 'object') return node;
  const plain = {};
  for (const [key, value] of Object.entries(node))
    if (!['start', 'end', 'loc', 'range'].includes(key)) plain[key] = strip(value);
  return plain;
}

function styleRules(css, context = 'stylesheet') {
  const errors = [];
  const ast = csstree.parse(css, { context, parseCustomProperty: true, onParseError: (e) => errors.push(e.message) });
  return { rules: csstree.generate(ast), errors };
}

// A web page as a list of nodes in document order.
function pageNodes(html) {
  const nodes = [];
  const walk = (node, where) => {
    for (const child of node.childNodes ?? []) {
      const at = `${where}/${child.nodeName}`;
      if (child.nodeName === '#text') nodes.push({ at, text: child.value });
      else if (child.nodeName === '#comment') nodes.push({ at, comment: child.data });
      else if (child.nodeName === '#documentType') nodes.push({ at, doctype: child.name });
      else {
        const attributes = {};
        for (const a of child.attrs ?? []) attributes[a.name] = a.name === 'style' ? styleRules(a.value, 'declarationList') : a.value;
        const element = { at, attributes };
        const content = child.nodeName === 'template' ? child.content : child;
        if (child.nodeName === 'script' || child.nodeName === 'style') {
          const code = (child.childNodes ?? []).map((t) => t.value).join('');
          element.code = child.nodeName === 'style' ? styleRules(code) : scriptOrText(child, code);
          nodes.push(element);
        } else {
          nodes.push(element);
          walk(content, at);
        }
      }
    }
  };
  walk(parse5.parse(html), '');
  return nodes;
}

// Script elements of other types (templates, data) hold text, not code.
function scriptOrText(element, code) {
  const type = element.attrs.find((a) => a.name === 'type')?.value ?? '';
  return ['', 'module', 'text/javascript', 'application/javascript'].includes(type.toLowerCase()) ? scriptTree(code) : code;
}

// The first place where two plain values differ, as a path and both sides;
// of two long texts, the stretch around their first different character.
function firstDifference(a, b, where = '') {
  if (typeof a === 'string' && typeof b === 'string' && a !== b && Math.max(a.length, b.length) > 120) {
    let at = 0;
    while (a[at] === b[at]) ++at;
    const from = Math.max(0, at - 60);
    return { where: `${where} (character ${at})`, original: a.slice(from, at + 60), back: b.slice(from, at + 60) };
  }
  if (typeof a !== typeof b || a === null || b === null || typeof a !== 'object') {
    return a === b ? null : { where, original: a, back: b };
  }
  const keys = [...new Set([...Object.keys(a), ...Object.keys(b)])];
  for (const key of keys) {
    const difference = firstDifference(a[key], b[key], `${where}/${key}`);
    if (difference) return difference;
  }
  return null;
}

function compare(file, source) {
  const kind = file.endsWith('.html') ? 'wei' : file.endsWith('.css') ? 'css' : 'js';
  const back = throughChinese(source, kind);
  const parse = { wei: pageNodes, css: styleRules, js: scriptTree }[kind];
  return firstDifference(parse(source), parse(back));
}

const show = (value) => {
  const text = JSON.stringify(value) ?? 'nothing';
  return text.length > 300 ? `${text.slice(0, 300)}...` : text;
};

const files = readFileSync(corpusList, 'utf8')
  .split('\n')
  .map((line) => line.trim())
  .filter((line) => line && !line.startsWith('#'));
const failures = [];
for (const file of files) {
  let difference;
  try {
    difference = compare(file, readFileSync(path.join(modules, file), 'utf8'));
  } catch (e) {
    difference = { where: '', original: 'a translation or parse', back: `failed: ${e.message}` };
  }
  if (difference) {
    failures.push(file);
    console.log(`FAIL ${file}\n  at ${difference.where || '(top)'}\n  original: ${show(difference.original)}\n  back:     ${show(difference.back)}`);
  } else {
    console.log(`ok   ${file}`);
  }
}
const equivalent = files.length - failures.length;
const share = files.length === 0 ? 0 : (100 * equivalent) / files.length;
console.log(`round trip: ${equivalent} of ${files.length} documents come back equivalent (${share.toFixed(1)}%)`);
if (files.length < 60 || share < required) {
  console.log(`required: at least 60 documents and ${required}% equivalent`);
  process.exit(1);
}
