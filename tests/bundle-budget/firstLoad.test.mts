// How a window's first load is read from a build's import graph, on a small graph of the shape
// the bundler writes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { firstLoad, largest, staleDeferred, type Manifest } from './firstLoad.mts';

const MANIFEST: Manifest = {
  'index.html': {
    file: 'assets/index.js',
    isEntry: true,
    imports: ['_react.js'],
    css: ['assets/index.css'],
    dynamicImports: [
      'app/capture.tsx',
      'app/(public)/login.tsx',
      'virtual:message-tables/en/first',
      'virtual:message-tables/en/later',
      'virtual:message-tables/ru/first',
      'virtual:message-tables/de/first',
      'shell/ModalPresentation.tsx',
    ],
  },
  '_react.js': { file: 'assets/react.js', name: 'react' },
  'app/capture.tsx': { file: 'assets/capture.js', imports: ['_react.js'], dynamicImports: ['_LookupView.js'] },
  // A lazy view the route draws at once, and what it imports in turn.
  '_LookupView.js': { file: 'assets/LookupView.js', name: 'LookupView', imports: ['_motion.js'], dynamicImports: ['_logout.js'] },
  '_motion.js': { file: 'assets/motion.js', name: 'motion' },
  '_logout.js': { file: 'assets/logout.js', name: 'logout' },
  'app/(public)/login.tsx': { file: 'assets/login.js' },
  'shell/ModalPresentation.tsx': { file: 'assets/modal.js', src: 'shell/ModalPresentation.tsx' },
  'virtual:message-tables/en/first': { file: 'assets/messages-en.js' },
  'virtual:message-tables/en/later': { file: 'assets/messages-en-later.js' },
  'virtual:message-tables/ru/first': { file: 'assets/messages-ru.js' },
  'virtual:message-tables/de/first': { file: 'assets/messages-de.js' },
};

const BYTES: Record<string, number> = {
  'assets/index.js': 90_000,
  'assets/index.css': 1_500,
  'assets/react.js': 3_000,
  'assets/capture.js': 4_000,
  'assets/LookupView.js': 2_000,
  'assets/motion.js': 41_000,
  'assets/logout.js': 700,
  'assets/login.js': 7_000,
  'assets/modal.js': 800,
  'assets/messages-en.js': 5_400,
  'assets/messages-en-later.js': 9_000,
  'assets/messages-ru.js': 7_300,
  'assets/messages-de.js': 6_700,
};
const bytesOf = (file: string) => BYTES[file] ?? Number.NaN;
const CAPTURE = { name: 'capture window', routes: ['app/capture.tsx'] };
const DEFERRED = { 'shell/ModalPresentation.tsx': 'after the first screen', logout: 'on sign-out' };

test('a window counts its entry, its routes, the lazy views they draw at once and the tables of two languages', () => {
  const load = firstLoad(MANIFEST, CAPTURE, DEFERRED, bytesOf);
  assert.deepEqual(load.files.map((file) => file.file).sort(), [
    'assets/LookupView.js',
    'assets/capture.js',
    'assets/index.css',
    'assets/index.js',
    'assets/messages-en.js',
    'assets/messages-ru.js',
    'assets/motion.js',
    'assets/react.js',
  ]);
  assert.equal(load.total, 90_000 + 1_500 + 3_000 + 4_000 + 2_000 + 41_000 + 5_400 + 7_300);
  assert.deepEqual(load.atOnce, ['_LookupView.js']);
});

test('a dynamic import listed as deferred, by source or by chunk name, is left out with what only it brings', () => {
  const withoutView = firstLoad(MANIFEST, CAPTURE, { ...DEFERRED, LookupView: 'not drawn at once' }, bytesOf);
  assert.deepEqual(withoutView.atOnce, []);
  assert.ok(!withoutView.files.some((file) => ['assets/motion.js', 'assets/LookupView.js'].includes(file.file)));
});

test('a route file the window does not name, or a renamed one, is not counted silently', () => {
  assert.ok(!firstLoad(MANIFEST, CAPTURE, DEFERRED, bytesOf).files.some((file) => file.file === 'assets/login.js'));
  assert.throws(() => firstLoad(MANIFEST, { name: 'renamed', routes: ['app/gone.tsx'] }, DEFERRED, bytesOf), /no "app\/gone.tsx"/);
});

test('an over-budget load names its largest files with the way each came in', () => {
  const lines = largest(firstLoad(MANIFEST, CAPTURE, DEFERRED, bytesOf), 2).split('\n');
  assert.deepEqual(lines, [
    '    90.0 KB  assets/index.js  (index.html)',
    '    41.0 KB  assets/motion.js  (app/capture.tsx → _LookupView.js → _motion.js)',
  ]);
});

test('a deferred name that matches nothing in the build is reported', () => {
  assert.deepEqual(staleDeferred(MANIFEST, { ...DEFERRED, 'shell/Gone.tsx': 'removed' }), ['shell/Gone.tsx']);
});
