// Server-sent-event framing for the streamed analyses.
import { bodyReadFailure, NetworkError } from './networkError';
import { TimeLimitError, timeLimits } from './timeLimits';

export interface SseFrame {
  event: string;
  data: string;
}

export class StreamTransportError extends Error {
  readonly reason: unknown;

  constructor(reason: unknown) {
    super('The analysis stream was unusable.');
    this.name = 'StreamTransportError';
    this.reason = reason;
  }
}

const BLANK_LINE = /\r?\n\r?\n/g;
const LINE_END = /\r?\n/;
/** The longest start of a blank line that the next chunk may complete ("\r\n\r"). */
const BLANK_LINE_START = 3;

function frameOfBlock(block: string): SseFrame | null {
  let event = 'message';
  const dataLines: string[] = [];
  for (const line of block.split(LINE_END)) {
    if (line.startsWith('event:')) event = line.slice('event:'.length).trim();
    else if (line.startsWith('data:')) dataLines.push(line.slice('data:'.length).trim());
  }
  return dataLines.length > 0 ? { event, data: dataLines.join('\n') } : null;
}

/**
 * Cuts a text that arrives piece by piece into frames. Each piece is searched once, together
 * with the few characters before it that may begin a blank line, and the text of an unfinished
 * block is kept in pieces that are joined once, when the block ends: the work grows with the
 * stream's length, however large one frame is or however many pieces it comes in.
 */
export class SseFramer {
  /** The unfinished block, without its last characters (held in `tail`). */
  private pieces: string[] = [];
  private tail = '';

  push(text: string): SseFrame[] {
    const frames: SseFrame[] = [];
    const scanned = this.tail + text;
    let blockStart = 0;
    BLANK_LINE.lastIndex = 0;
    for (let match = BLANK_LINE.exec(scanned); match; match = BLANK_LINE.exec(scanned)) {
      const head = scanned.slice(blockStart, match.index);
      const block = this.pieces.length > 0 ? this.pieces.join('') + head : head;
      this.pieces = [];
      const frame = frameOfBlock(block);
      if (frame) frames.push(frame);
      blockStart = match.index + match[0].length;
    }
    const keep = Math.max(blockStart, scanned.length - BLANK_LINE_START);
    if (keep > blockStart) this.pieces.push(scanned.slice(blockStart, keep));
    this.tail = scanned.slice(keep);
    return frames;
  }

  /** The text of the unfinished block. */
  rest(): string {
    return this.pieces.join('') + this.tail;
  }
}

/** Cuts the complete frames off the front of a buffer; the unfinished rest stays. */
export function takeFrames(buffer: string): { frames: SseFrame[]; rest: string } {
  const framer = new SseFramer();
  const frames = framer.push(buffer);
  return { frames, rest: framer.rest() };
}

async function readWithin(
  reader: ReadableStreamDefaultReader<Uint8Array>,
  idleMs: number,
): Promise<ReadableStreamReadResult<Uint8Array>> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const silence = new Promise<never>((_resolve, reject) => {
    timer = setTimeout(() => reject(new NetworkError(new TimeLimitError('no data from the stream', idleMs))), idleMs);
  });
  const read = reader.read().catch((cause: unknown) => {
    // A connection lost mid-stream is a transport failure like one lost before the answer.
    throw bodyReadFailure(cause);
  });
  try {
    return await Promise.race([read, silence]);
  } finally {
    clearTimeout(timer);
  }
}

export interface SseReadOptions {
  /** Longest wait for the next chunk; past it the stream counts as a lost connection. */
  idleMs?: number;
}

/**
 * Reads a streamed body to its end, handing over each frame as soon as its block is
 * complete. An unterminated last block is dropped. An exception from the callback stops
 * the reading and is raised; a failed read, or a stream silent for longer than the idle
 * limit, is raised as `NetworkError`.
 */
export async function readSseStream(
  body: ReadableStream<Uint8Array> | null | undefined,
  onFrame: (frame: SseFrame) => void,
  options: SseReadOptions = {},
): Promise<void> {
  if (!body) throw new StreamTransportError('no response body');
  const idleMs = options.idleMs ?? timeLimits().streamIdleMs;
  const reader = body.getReader();
  const decoder = new TextDecoder('utf-8');
  const framer = new SseFramer();
  let finished = false;
  try {
    for (;;) {
      const { done, value } = await readWithin(reader, idleMs);
      if (done) break;
      for (const frame of framer.push(decoder.decode(value, { stream: true }))) onFrame(frame);
    }
    finished = true;
  } finally {
    if (!finished) void reader.cancel().catch(() => undefined);
    reader.releaseLock();
  }
}
