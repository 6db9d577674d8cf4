import { afterEach, describe, expect, it, vi } from 'vitest';
import { listVoicesAsync, rankVoices, speakAsync, type SpeechVoice } from './speech';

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

describe('speakAsync', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('tells voices apart by name where the platform leaves their URI empty, and speaks with the one chosen', async () => {
    // WebKitGTK's voices: an empty voiceURI each.
    const platformVoices = ['kal', 'slt'].map((name) => ({ voiceURI: '', name, lang: 'en-US' }));
    const spoken: Array<{ voice: unknown }> = [];
    vi.stubGlobal('speechSynthesis', { cancel: vi.fn(), speak: (u: { voice: unknown }) => spoken.push(u), getVoices: () => platformVoices });
    vi.stubGlobal(
      'SpeechSynthesisUtterance',
      class {
        lang = '';
        rate = 1;
        voice: unknown = null;
        onend = null;
        onerror = null;
        constructor(readonly text: string) {}
      },
    );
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
    vi.stubGlobal(
      'SpeechSynthesisUtterance',
      class {
        lang = '';
        rate = 1;
        onend: (() => void) | null = null;
        onerror: unknown = null;
        constructor(readonly text: string) {}
      },
    );
    const onDone = vi.fn();
    await speakAsync(' Hallo ', { language: 'de', rateScale: 3, onDone });
    expect(calls).toEqual(['cancel', 'speak']);
    expect(spoken[0]).toMatchObject({ text: 'Hallo', lang: 'de-DE', rate: 1.6 });
    spoken[0]?.onend?.();
    expect(onDone).toHaveBeenCalledTimes(1);
  });

  it('reports a start failure through onError', async () => {
    vi.stubGlobal('speechSynthesis', undefined);
    const onError = vi.fn();
    await speakAsync('Hello', { language: 'en', onError });
    expect(onError).toHaveBeenCalledTimes(1);
  });
});
