// Vitest setup: the tests run in a VM context with jsdom's globals, which lack some of what a
// browser has: web streams (a service answer's body is one) and user-timing marks (the first
// screen sets one). Node's own stand in for them.
import { performance as nodePerformance } from 'node:perf_hooks';
import { ReadableStream, TextDecoderStream, TransformStream, WritableStream } from 'node:stream/web';

for (const [name, value] of Object.entries({ ReadableStream, TextDecoderStream, TransformStream, WritableStream })) {
  if (!(name in globalThis)) Object.defineProperty(globalThis, name, { value, configurable: true, writable: true });
}

for (const name of ['mark', 'measure', 'getEntries', 'getEntriesByName', 'getEntriesByType', 'clearMarks', 'clearMeasures'] as const) {
  if (typeof performance[name] !== 'function') {
    Object.defineProperty(performance, name, { value: nodePerformance[name].bind(nodePerformance), configurable: true, writable: true });
  }
}
