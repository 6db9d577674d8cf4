import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useVoiceStore } from '../stores';
import { useSpeak } from './speech';
import { FakeUtterance } from './speech.testing';

let spoken: FakeUtterance[] = [];
const cancel = vi.fn();

beforeEach(() => {
  spoken = [];
  cancel.mockReset();
  vi.stubGlobal('speechSynthesis', {
    cancel,
    speak: (u: FakeUtterance) => spoken.push(u),
    getVoices: () => [{ voiceURI: 'voice-fr', lang: 'fr-FR', name: 'Amélie' }],
  });
  vi.stubGlobal('SpeechSynthesisUtterance', FakeUtterance);
  useVoiceStore.setState({ voiceIdByLanguage: { fr: 'voice-fr' } });
});

afterEach(() => vi.unstubAllGlobals());

describe('useSpeak', () => {
  it('speaks with the chosen voice and resets isSpeaking when the utterance ends', async () => {
    const { result } = renderHook(() => useSpeak('fr'));
    await waitFor(() => expect(result.current.isSupported).toBe(true));
    await act(async () => result.current.speak('Bonjour'));
    expect(result.current.isSpeaking).toBe(true);
    expect(spoken[0]).toMatchObject({ text: 'Bonjour', lang: 'fr-FR', voice: { voiceURI: 'voice-fr' } });
    await act(async () => spoken[0]?.onend?.());
    await waitFor(() => expect(result.current.isSpeaking).toBe(false));
  });

  it('resets isSpeaking when the utterance fails and warns once', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { result } = renderHook(() => useSpeak('fr'));
    await act(async () => result.current.speak('Bonjour'));
    await act(async () => spoken[0]?.onerror?.({ error: 'synthesis-failed' }));
    await waitFor(() => expect(result.current.isSpeaking).toBe(false));
    expect(warn).toHaveBeenCalledWith('[speech] utterance failed (fr)');
  });

  it('offers speech only for a language the device has a voice for', async () => {
    const french = renderHook(() => useSpeak('fr'));
    const german = renderHook(() => useSpeak('de'));
    await waitFor(() => expect(french.result.current.isSupported).toBe(true));
    // The voice list has answered for both by now (one list, read at once).
    expect(german.result.current.isSupported).toBe(false);
    vi.stubGlobal('speechSynthesis', undefined);
    const none = renderHook(() => useSpeak('fr'));
    await act(async () => undefined);
    expect(none.result.current.isSupported).toBe(false);
  });

  it('does not stay speaking for a blank text, and stops speech when it goes away', async () => {
    const { result, unmount } = renderHook(() => useSpeak('fr'));
    await act(async () => result.current.speak('   '));
    expect(result.current.isSpeaking).toBe(false);
    expect(spoken).toEqual([]);
    unmount();
    expect(cancel).toHaveBeenCalled();
  });
});
