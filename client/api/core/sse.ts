// Server-sent-event framing for the streamed analyses.
import { isAbortError, NetworkError } from './networkError';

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

const BLANK_LINE = /\r?\n\r?\n/;
const LINE_END = /\r?\n/;

function frameOfBlock(block: string): SseFrame | null {
  let event = 'message';
  const dataLines: string[] = [];
  for (const line of block.split(LINE_END)) {
    if (line.startsWith('event:')) event = line.slice('event:'.length).trim();
    else if (line.startsWith('data:')) dataLines.push(line.slice('data:'.length).trim());
  }
  return dataLines.length > 0 ? { event, data: dataLines.join('\n') } : null;
}

/** Cuts the complete frames off the front of a buffer; the unfinished rest stays. */
export function takeFrames(buffer: string): { frames: SseFrame[]; rest: string } {
  const frames: SseFrame[] = [];
  let rest = buffer;
  for (let match = BLANK_LINE.exec(rest); match; match = BLANK_LINE.exec(rest)) {
    const frame = frameOfBlock(rest.slice(0, match.index));
    if (frame) frames.push(frame);
    rest = rest.slice(match.index + match[0].length);
  }
  return { frames, rest };
}

/**
 * Reads a streamed body to its end, handing over each frame as soon as its block is
 * complete. An unterminated last block is dropped. An exception from the callback stops
 * the reading and is raised; a failed read is raised as `NetworkError`.
 */
export async function readSseStream(
  body: ReadableStream<Uint8Array> | null | undefined,
  onFrame: (frame: SseFrame) => void,
): Promise<void> {
  if (!body) throw new StreamTransportError('no response body');
  const reader = body.getReader();
  const decoder = new TextDecoder('utf-8');
  let buffer = '';
  let finished = false;
  try {
    for (;;) {
      const { done, value } = await reader.read().catch((cause: unknown) => {
        // A connection lost mid-stream is a transport failure like one lost before the answer.
        throw isAbortError(cause) ? cause : new NetworkError(cause);
      });
      if (done) break;
      buffer += decoder.decode(value, { stream: true });
      const { frames, rest } = takeFrames(buffer);
      buffer = rest;
      for (const frame of frames) onFrame(frame);
    }
    finished = true;
  } finally {
    if (!finished) void reader.cancel().catch(() => undefined);
    reader.releaseLock();
  }
}
