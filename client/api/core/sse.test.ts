import { afterEach, describe, expect, it, vi } from 'vitest';
import { NetworkError } from './networkError';
import { readSseStream, SseFramer, StreamTransportError, takeFrames, type SseFrame } from './sse';

describe('takeFrames', () => {
  it.each<[string, string, SseFrame[], string]>([
    ['"\\n\\n" separators', 'event: a\ndata: 1\n\nevent: b\ndata: 2\n\n', [{ event: 'a', data: '1' }, { event: 'b', data: '2' }], ''],
    ['"\\r\\n\\r\\n" separators', 'event: a\r\ndata: 1\r\n\r\ndata: 2\r\n\r\n', [{ event: 'a', data: '1' }, { event: 'message', data: '2' }], ''],
    ['"data:x" and "data: x" alike', 'data:x\n\ndata: x \n\n', [{ event: 'message', data: 'x' }, { event: 'message', data: 'x' }], ''],
    ['multi-line data joined by "\\n"', 'event: partial\ndata: {"a":\ndata: 1}\n\n', [{ event: 'partial', data: '{"a":\n1}' }], ''],
    ['an event-only block gives nothing', 'event: ping\n\ndata: y\n\n', [{ event: 'message', data: 'y' }], ''],
    ['comments, ids and retries are ignored', ': hello\nid: 7\nretry: 10\nevent: final\ndata: z\n\n', [{ event: 'final', data: 'z' }], ''],
    ['prefixes only count at the start of a line', ' data: no\nxdata: no\ndata: yes\n\n', [{ event: 'message', data: 'yes' }], ''],
    ['an unterminated last block stays', 'data: 1\n\ndata: 2\n', [{ event: 'message', data: '1' }], 'data: 2\n'],
    ['a "\\n" then "\\r\\n" is a blank line too', 'data: 1\n\r\ndata: 2', [{ event: 'message', data: '1' }], 'data: 2'],
  ])('%s', (_name, buffer, frames, rest) => {
    expect(takeFrames(buffer)).toEqual({ frames, rest });
  });
});

describe('SseFramer', () => {
  const text = ': c\r\nevent: a\r\ndata: 1\r\n\r\ndata: 2\n\r\nevent: b\ndata: {"x":\ndata: 3}\n\ndata: 4\r\n\ndata: tail';
  const whole = takeFrames(text);

  function pushAll(chunks: string[]) {
    const framer = new SseFramer();
    const frames = chunks.flatMap((chunk) => framer.push(chunk));
    return { frames, rest: framer.rest() };
  }

  it('gives the same frames and rest wherever the text is cut in two', () => {
    for (let cut = 0; cut <= text.length; cut += 1) {
      expect(pushAll([text.slice(0, cut), text.slice(cut)]), `cut at ${cut}`).toEqual(whole);
    }
  });

  it('gives the same frames and rest when the text comes one character at a time', () => {
    expect(pushAll([...text])).toEqual(whole);
  });
});

function bodyOf(chunks: Array<string | Uint8Array>): ReadableStream<Uint8Array> {
  const encoder = new TextEncoder();
  return new ReadableStream({
    start(controller) {
      for (const chunk of chunks) controller.enqueue(typeof chunk === 'string' ? encoder.encode(chunk) : chunk);
      controller.close();
    },
  });
}

async function framesOf(chunks: Array<string | Uint8Array>): Promise<SseFrame[]> {
  const frames: SseFrame[] = [];
  await readSseStream(bodyOf(chunks), (frame) => frames.push(frame));
  return frames;
}

describe('readSseStream', () => {
  it('completes a multi-byte character split across chunks', async () => {
    const bytes = new TextEncoder().encode('data: {"lemma":"dépaysement 字"}\n\n');
    const splitInsideE = bytes.indexOf(0xc3) + 1;
    const splitInsideHan = bytes.indexOf(0xe5) + 2;
    const chunks = [bytes.slice(0, splitInsideE), bytes.slice(splitInsideE, splitInsideHan), bytes.slice(splitInsideHan)];
    expect(await framesOf(chunks)).toEqual([{ event: 'message', data: '{"lemma":"dépaysement 字"}' }]);
  });

  it('completes a block split across chunks and drops an unterminated last block', async () => {
    expect(await framesOf(['event: par', 'tial\ndata: 1\n', '\nevent: final\ndata: 2'])).toEqual([{ event: 'partial', data: '1' }]);
  });

  it('raises StreamTransportError "no response body" without a body', async () => {
    const failure = await readSseStream(null, () => undefined).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(StreamTransportError);
    expect(failure).toMatchObject({
      name: 'StreamTransportError',
      message: 'The analysis stream was unusable.',
      reason: 'no response body',
    });
  });

  it('stops reading when the callback raises', async () => {
    const seen: string[] = [];
    const failure = await readSseStream(bodyOf(['data: 1\n\ndata: 2\n\n']), (frame) => {
      seen.push(frame.data);
      throw new Error('bad frame');
    }).catch((error: unknown) => error);
    expect(failure).toEqual(new Error('bad frame'));
    expect(seen).toEqual(['1']);
  });

  it('raises a connection lost mid-stream as a network failure, after the frames already complete', async () => {
    let pulls = 0;
    const body = new ReadableStream<Uint8Array>({
      pull(controller) {
        pulls += 1;
        if (pulls === 1) controller.enqueue(new TextEncoder().encode('data: 1\n\ndata: 2'));
        else controller.error(new TypeError('terminated'));
      },
    });
    const frames: SseFrame[] = [];
    const failure = await readSseStream(body, (frame) => frames.push(frame)).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(NetworkError);
    expect(frames).toEqual([{ event: 'message', data: '1' }]);
  });

  describe('idle limit', () => {
    afterEach(() => vi.useRealTimers());

    /** A body that sends `text` and then stays silent. */
    function silentAfter(text: string) {
      const cancelled = vi.fn();
      const body = new ReadableStream<Uint8Array>({
        start(controller) {
          controller.enqueue(new TextEncoder().encode(text));
        },
        cancel: cancelled,
      });
      return { body, cancelled };
    }

    it('fails a stream silent past the limit as a lost connection, after its complete frames, and lets the body go', async () => {
      vi.useFakeTimers();
      const { body, cancelled } = silentAfter('data: 1\n\ndata: 2');
      const frames: SseFrame[] = [];
      const reading = readSseStream(body, (frame) => frames.push(frame), { idleMs: 1_000 }).catch((error: unknown) => error);
      await vi.advanceTimersByTimeAsync(999);
      expect(cancelled).not.toHaveBeenCalled();
      await vi.advanceTimersByTimeAsync(1);
      expect(await reading).toBeInstanceOf(NetworkError);
      expect(frames).toEqual([{ event: 'message', data: '1' }]);
      expect(cancelled).toHaveBeenCalled();
    });

    it('reads a slow stream to its end while each chunk comes within the limit', async () => {
      vi.useFakeTimers();
      const encoder = new TextEncoder();
      const body = new ReadableStream<Uint8Array>({
        async start(controller) {
          for (const data of ['1', '2', '3']) {
            await new Promise((resolve) => setTimeout(resolve, 900));
            controller.enqueue(encoder.encode(`data: ${data}\n\n`));
          }
          controller.close();
        },
      });
      const frames: SseFrame[] = [];
      const reading = readSseStream(body, (frame) => frames.push(frame), { idleMs: 1_000 });
      await vi.advanceTimersByTimeAsync(2_700);
      await reading;
      expect(frames.map((frame) => frame.data)).toEqual(['1', '2', '3']);
    });
  });
});
