// Reads one analysis stream whose single frame is megabytes long, arriving in 64 KiB chunks,
// through the client's event-stream reader, and through a bare reference (decode everything,
// then split once), at several sizes: the reader's time should grow with the size as the
// reference's does. Usage: npx tsx bench/sse/bench.mts [path to the reader module]
import { pathToFileURL } from 'node:url';
import { resolve } from 'node:path';

type Reader = (body: ReadableStream<Uint8Array>, onFrame: (frame: { event: string; data: string }) => void) => Promise<void>;

const modulePath = resolve(process.argv[2] ?? 'client/api/core/sse.ts');
const { readSseStream } = (await import(pathToFileURL(modulePath).href)) as { readSseStream: Reader };

const CHUNK = 64 * 1024;
const SIZES_MB = [2, 8, 20];
const RUNS = 3;

function streamOf(bytes: Uint8Array): ReadableStream<Uint8Array> {
  let offset = 0;
  return new ReadableStream({
    pull(controller) {
      if (offset >= bytes.length) {
        controller.close();
        return;
      }
      controller.enqueue(bytes.subarray(offset, offset + CHUNK));
      offset += CHUNK;
    },
  });
}

async function bare(body: ReadableStream<Uint8Array>): Promise<number> {
  const decoder = new TextDecoder();
  const parts: string[] = [];
  for await (const chunk of body as unknown as AsyncIterable<Uint8Array>) parts.push(decoder.decode(chunk, { stream: true }));
  return parts.join('').split(/\r?\n\r?\n/).length;
}

function frameOf(megabytes: number): Uint8Array {
  const definition = 'x'.repeat(megabytes * 1024 * 1024);
  return new TextEncoder().encode(`event: final\ndata: ${JSON.stringify({ lemma: 'big', definition })}\n\n`);
}

async function timed(work: () => Promise<unknown>): Promise<number> {
  let best = Number.POSITIVE_INFINITY;
  for (let run = 0; run < RUNS; run += 1) {
    const start = performance.now();
    await work();
    best = Math.min(best, performance.now() - start);
  }
  return best;
}

console.log(`reader: ${modulePath}`);
console.log('| frame | reader ms | bare reference ms | ratio |');
console.log('|---|---|---|---|');
for (const megabytes of SIZES_MB) {
  const bytes = frameOf(megabytes);
  let frames = 0;
  const reader = await timed(() => readSseStream(streamOf(bytes), () => (frames += 1)));
  if (frames !== RUNS) throw new Error(`expected one frame per run, got ${frames}`);
  const reference = await timed(() => bare(streamOf(bytes)));
  console.log(`| ${megabytes} MB | ${reader.toFixed(1)} | ${reference.toFixed(1)} | ${(reader / reference).toFixed(1)} |`);
}
