// Vitest setup: the tests run in a VM context with jsdom's globals, which has no web streams; a
// browser has them, and a service answer's body is one.
import { ReadableStream, TextDecoderStream, TransformStream, WritableStream } from 'node:stream/web';

for (const [name, value] of Object.entries({ ReadableStream, TextDecoderStream, TransformStream, WritableStream })) {
  if (!(name in globalThis)) Object.defineProperty(globalThis, name, { value, configurable: true, writable: true });
}
