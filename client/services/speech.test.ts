import { afterEach, describe, expect, it, vi } from 'vitest';
import { listVoicesAsync, rankVoices, speakAsync, type SpeechVoice } from './speech';
import { FakeUtterance } from './speech.testing';

const voice = (name: string, language: string, quality: SpeechVoice['quality'] = 'default'): SpeechVoice => ({
  id: `${language}:${name}`,
  name,
  language,
  quality,
});

describe('rankVoices', () => {
  it('keeps two voices per tag, preferred tags first, enhanced before default', () => {
    const voices = [
      voice('Zed', 'en-GB'),
      voice('Amy', 'en-US'),
      voice('Bob', 'en-US', 'enhanced'),
      voice('Cid', 'en-US'),
      voice('Ann', 'en-GB'),
      voice('Hans', 'de-DE'),
    ];
    expect(rankVoices(voices, 'en').map((v) => v.name)).toEqual(['Bob', 'Amy', 'Ann', 'Zed']);
  });

  it('puts unlisted tags after listed ones and keeps five at most', () => {
    const voices = [
      voice('A', 'en-AU'),
      voice('B', 'en-IN'),
      voice('C', 'en-GB'),
      voice('D', 'en-US'),
      voice('E', 'en-ZA'),
      voice('F', 'en-IE'),
    ];
    expect(rankVoices(voices, 'en').map((v) => v.name)).toEqual(['D', 'C', 'A', 'B', 'E']);
  });
});

const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('speakAsync', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('tells voices apart by name where the platform leaves their URI empty, and speaks with the one chosen', async () => {
    // WebKitGTK's voices: an empty voiceURI each.
    const platformVoices = ['kal', 'slt'].map((name) => ({ voiceURI: '', name, lang: 'en-US' }));
    const spoken: Array<{ voice: unknown }> = [];
    vi.stubGlobal('speechSynthesis', { cancel: vi.fn(), speak: (u: { voice: unknown }) => spoken.push(u), getVoices: () => platformVoices });
    vi.stubGlobal('SpeechSynthesisUtterance', FakeUtterance);
    const voices = await listVoicesAsync('en');
    expect(voices.map((v) => v.id)).toEqual(['kal', 'slt']);
    await speakAsync('Hello', { language: 'en', voiceId: 'slt' });
    expect(spoken[0]?.voice).toBe(platformVoices[1]);
  });

  it('speaks nothing and calls nothing for a text of blanks', async () => {
    const speak = vi.fn();
    vi.stubGlobal('speechSynthesis', { speak, cancel: vi.fn(), getVoices: () => [] });
    const onDone = vi.fn();
    const onError = vi.fn();
    await speakAsync('   ', { language: 'en', onDone, onError });
    expect(speak).not.toHaveBeenCalled();
    expect(onDone).not.toHaveBeenCalled();
    expect(onError).not.toHaveBeenCalled();
  });

  it('stops current speech, then speaks in the language locale at a bounded rate', async () => {
    const calls: string[] = [];
    const spoken: Array<{ text: string; lang: string; rate: number; onend: (() => void) | null }> = [];
    vi.stubGlobal('speechSynthesis', {
      cancel: () => calls.push('cancel'),
      speak: (u: (typeof spoken)[number]) => {
        calls.push('speak');
        spoken.push(u);
      },
      getVoices: () => [],
    });
    vi.stubGlobal('SpeechSynthesisUtterance', FakeUtterance);
    const onDone = vi.fn();
    await speakAsync(' Hallo ', { language: 'de', rateScale: 3, onDone });
    expect(calls).toEqual(['cancel', 'speak']);
    expect(spoken[0]).toMatchObject({ text: 'Hallo', lang: 'de-DE', rate: 1.6 });
    spoken[0]?.onend?.();
    await nextTask();
    expect(onDone).toHaveBeenCalledWith(false);
  });

  it.each([
    ['interrupted', 'onDone', [true]],
    ['canceled', 'onDone', [true]],
    ['synthesis-failed', 'onError', []],
  ] as const)('reports an utterance that ends in "%s" through %s', async (error, callback, args) => {
    const spoken: FakeUtterance[] = [];
    vi.stubGlobal('speechSynthesis', { cancel: vi.fn(), getVoices: () => [], speak: (u: FakeUtterance) => spoken.push(u) });
    vi.stubGlobal('SpeechSynthesisUtterance', FakeUtterance);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const callbacks = { onDone: vi.fn(), onError: vi.fn() };
    await speakAsync('Hello', { language: 'en', ...callbacks });
    spoken[0]?.onerror?.({ error });
    await nextTask();
    expect(callbacks[callback]).toHaveBeenCalledWith(...args);
    expect(callbacks[callback === 'onDone' ? 'onError' : 'onDone']).not.toHaveBeenCalled();
  });

  it('reports an end once and in a later task, so an utterance spoken from it starts (WebKitGTK)', async () => {
    // WebKitGTK drops an utterance spoken inside the previous one's end handler, repeats that
    // end when cancelled there, and may report a cancelled utterance's error after its end.
    const spoken: FakeUtterance[] = [];
    const droppedInsideEnd: string[] = [];
    let ending: FakeUtterance | null = null;
    let repeated = false;
    const end = (utterance: FakeUtterance) => {
      ending = utterance;
      try {
        utterance.onend?.();
      } finally {
        ending = null;
      }
    };
    vi.stubGlobal('speechSynthesis', {
      getVoices: () => [],
      cancel: () => {
        if (ending && !repeated) {
          repeated = true;
          end(ending);
        }
      },
      speak: (u: FakeUtterance) => (ending ? droppedInsideEnd.push(u.text) : spoken.push(u)),
    });
    vi.stubGlobal('SpeechSynthesisUtterance', FakeUtterance);
    const onError = vi.fn();
    const onDone = vi.fn(() => void speakAsync('Two.', { language: 'en' }));
    await speakAsync('One.', { language: 'en', onDone, onError });
    const first = spoken[0] as FakeUtterance;
    end(first);
    expect(onDone).not.toHaveBeenCalled();
    await nextTask();
    end(first);
    first.onerror?.({ error: 'canceled' });
    await nextTask();
    expect(onDone).toHaveBeenCalledTimes(1);
    expect(onDone).toHaveBeenCalledWith(false);
    expect(onError).not.toHaveBeenCalled();
    expect(spoken.map((u) => u.text)).toEqual(['One.', 'Two.']);
    expect(droppedInsideEnd).toEqual([]);
  });

  it('reports a start failure through onError', async () => {
    vi.stubGlobal('speechSynthesis', undefined);
    const onError = vi.fn();
    await speakAsync('Hello', { language: 'en', onError });
    expect(onError).not.toHaveBeenCalled();
    await nextTask();
    expect(onError).toHaveBeenCalledTimes(1);
  });
});
