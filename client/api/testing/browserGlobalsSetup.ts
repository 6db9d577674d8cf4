// Vitest setup: the tests run in a VM context with jsdom's globals, which lack some of what a
// browser has: web streams (a service answer's body is one), user-timing marks (the first
// screen sets one) and pointer events. Node's own stand in for the first two.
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

// jsdom has no PointerEvent: a mouse event that also carries the pointer's id, kind and primacy.
// Tests that run in Node's own environment have no mouse events either.
if (typeof MouseEvent === 'function' && !('PointerEvent' in globalThis)) {
  class PointerEventStandIn extends MouseEvent {
    readonly pointerId: number;
    readonly pointerType: string;
    readonly isPrimary: boolean;
    constructor(type: string, init: PointerEventInit = {}) {
      super(type, init);
      this.pointerId = init.pointerId ?? 0;
      this.pointerType = init.pointerType ?? '';
      this.isPrimary = init.isPrimary ?? false;
    }
  }
  Object.defineProperty(globalThis, 'PointerEvent', { value: PointerEventStandIn, configurable: true, writable: true });
}
