import { useCallback, useEffect, useRef, useState } from 'react';
import { useVoiceStore } from '../stores';
import { ownEntry } from './ownEntry';

export interface SpeechVoice {
  id: string;
  name: string;
  /** A language tag such as "en-GB". */
  language: string;
  quality: 'enhanced' | 'default';
}

export interface SpeakOptions {
  language: string;
  voiceId?: string | null;
  rateScale?: number;
  /** The utterance ended; `stopped` when it was cut short (by us or another utterance). */
  onDone?: (stopped: boolean) => void;
  onError?: () => void;
}

const SPEECH_LOCALES: Readonly<Record<string, string>> = {
  en: 'en-US',
  tr: 'tr-TR',
  de: 'de-DE',
  es: 'es-ES',
  fr: 'fr-FR',
  it: 'it-IT',
  ja: 'ja-JP',
  pt: 'pt-BR',
  ru: 'ru-RU',
  zh: 'zh-CN',
};

const PREFERRED_TAGS: Readonly<Record<string, readonly string[]>> = {
  en: ['en-US', 'en-GB'],
  tr: ['tr-TR'],
  de: ['de-DE', 'de-AT'],
  es: ['es-ES', 'es-MX'],
  fr: ['fr-FR', 'fr-CA'],
  it: ['it-IT'],
  ja: ['ja-JP'],
  pt: ['pt-BR', 'pt-PT'],
  ru: ['ru-RU'],
  zh: ['zh-CN', 'zh-TW'],
};

const MAX_VOICES = 5;
const MAX_VOICES_PER_TAG = 2;
/** Browsers load their voice list lazily; wait this long for it before answering. */
const VOICE_LIST_WAIT_MS = 1_500;

export function speechLocaleOf(language: string): string {
  return ownEntry(SPEECH_LOCALES, language) ?? language;
}

function synthesis(): SpeechSynthesis | null {
  return typeof window !== 'undefined' && window.speechSynthesis ? window.speechSynthesis : null;
}

export function isSpeechSupported(): boolean {
  return synthesis() !== null && typeof window.SpeechSynthesisUtterance === 'function';
}

/** The voices for a language, best first: preferred regions, enhanced quality, then by name. */
export function rankVoices(voices: readonly SpeechVoice[], language: string): SpeechVoice[] {
  const code = language.toLowerCase();
  const preferred = ownEntry(PREFERRED_TAGS, code) ?? [];
  const rank = (tag: string) => {
    const at = preferred.findIndex((t) => t.toLowerCase() === tag.toLowerCase());
    return at < 0 ? preferred.length : at;
  };
  const sorted = voices
    .filter((voice) => voice.language.toLowerCase().startsWith(code))
    .sort(
      (a, b) =>
        rank(a.language) - rank(b.language) ||
        Number(b.quality === 'enhanced') - Number(a.quality === 'enhanced') ||
        a.name.localeCompare(b.name),
    );
  const perTag = new Map<string, number>();
  const kept: SpeechVoice[] = [];
  for (const voice of sorted) {
    const count = perTag.get(voice.language) ?? 0;
    if (count >= MAX_VOICES_PER_TAG) continue;
    perTag.set(voice.language, count + 1);
    kept.push(voice);
  }
  return kept.slice(0, MAX_VOICES);
}

/** A voice's identifier: its URI, or its name where the platform leaves the URI empty (WebKitGTK). */
function voiceIdOf(voice: SpeechSynthesisVoice): string {
  return voice.voiceURI || voice.name;
}

function toSpeechVoice(voice: SpeechSynthesisVoice): SpeechVoice {
  // The Web Speech API does not report voice quality.
  return { id: voiceIdOf(voice), name: voice.name, language: voice.lang.replace(/_/gu, '-'), quality: 'default' };
}

function loadPlatformVoices(speech: SpeechSynthesis): Promise<SpeechSynthesisVoice[]> {
  const now = speech.getVoices();
  if (now.length > 0) return Promise.resolve(now);
  return new Promise((resolve) => {
    const finish = () => {
      clearTimeout(timer);
      speech.removeEventListener('voiceschanged', finish);
      resolve(speech.getVoices());
    };
    const timer = setTimeout(finish, VOICE_LIST_WAIT_MS);
    speech.addEventListener('voiceschanged', finish);
  });
}

/** The device's voices for a language code, at most five, best first; never fails. */
export async function listVoicesAsync(language: string): Promise<SpeechVoice[]> {
  try {
    const speech = synthesis();
    if (!speech) return [];
    const voices = await loadPlatformVoices(speech);
    return rankVoices(voices.map(toSpeechVoice), language);
  } catch {
    return [];
  }
}

/** Whether the device lists any voice at all, whatever its language; never fails. */
export async function hasAnyVoiceAsync(): Promise<boolean> {
  try {
    const speech = synthesis();
    return speech !== null && (await loadPlatformVoices(speech)).length > 0;
  } catch {
    return false;
  }
}

/**
 * Whether the device can speak a language: speech synthesis with a voice for it. Without one
 * the platform's default voice reads the text with another language's sounds (the Linux host's
 * only voices are English) or fails, so the language counts as unspoken.
 */
export async function canSpeakAsync(language: string): Promise<boolean> {
  if (!isSpeechSupported()) return false;
  return (await listVoicesAsync(language)).length > 0;
}

/** `canSpeakAsync` for a language as state: false until the device's voice list answers. */
export function useCanSpeak(language: string): boolean {
  const [answer, setAnswer] = useState<{ language: string; canSpeak: boolean } | null>(null);
  useEffect(() => {
    let current = true;
    void canSpeakAsync(language).then((canSpeak) => {
      if (current) setAnswer({ language, canSpeak });
    });
    return () => {
      current = false;
    };
  }, [language]);
  return answer !== null && answer.language === language && answer.canSpeak;
}

const clampRate = (scale: number) => Math.min(Math.max(0.85 * scale, 0.4), 1.6);

/**
 * Speaks a text after stopping whatever is being spoken. The utterance reports once, done or
 * failed, and always in a later task: WebKitGTK never starts an utterance spoken from inside the
 * previous one's end handler, and a cancel there makes it report that end again.
 */
export function speakAsync(text: string, options: SpeakOptions): Promise<void> {
  const trimmed = text.trim();
  if (!trimmed) return Promise.resolve();
  const { language, voiceId, rateScale = 1 } = options;
  let reported = false;
  const report = (callback: () => void) => {
    if (reported) return;
    reported = true;
    setTimeout(callback, 0);
  };
  const onDone = (stopped: boolean) => report(() => options.onDone?.(stopped));
  const onError = () => report(() => options.onError?.());
  try {
    const speech = synthesis();
    if (!speech) throw new Error('speech synthesis unavailable');
    speech.cancel();
    const utterance = new window.SpeechSynthesisUtterance(trimmed);
    utterance.lang = speechLocaleOf(language);
    utterance.rate = clampRate(rateScale);
    if (voiceId) {
      const voice = speech.getVoices().find((v) => voiceIdOf(v) === voiceId);
      if (voice) utterance.voice = voice;
    }
    utterance.onend = () => onDone(false);
    utterance.onerror = (event) => {
      // Stopping speech, ours or a newer utterance's, is an ordinary end.
      if (event.error === 'interrupted' || event.error === 'canceled') {
        onDone(true);
        return;
      }
      console.warn(`[speech] utterance failed (${language})`);
      onError();
    };
    speech.speak(utterance);
  } catch {
    onError();
  }
  return Promise.resolve();
}

export function stopSpeakingAsync(): Promise<void> {
  try {
    synthesis()?.cancel();
  } catch {
    // Nothing is speaking that could be stopped.
  }
  return Promise.resolve();
}

export interface SpeakHandle {
  speak: (text: string) => void;
  isSpeaking: boolean;
  isSupported: boolean;
}

/**
 * Speaks texts in a language with the learner's chosen voice; stops when its owner goes away.
 * `isSupported` (show a speaker) holds once the device is known to have a voice for it.
 */
export function useSpeak(language: string): SpeakHandle {
  const voiceId = useVoiceStore((state) => ownEntry(state.voiceIdByLanguage, language));
  const isSupported = useCanSpeak(language);
  const [isSpeaking, setIsSpeaking] = useState(false);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      void stopSpeakingAsync();
    };
  }, []);

  const speak = useCallback(
    (text: string) => {
      if (!isSpeechSupported()) return;
      const settle = () => {
        if (mounted.current) setIsSpeaking(false);
      };
      setIsSpeaking(true);
      speakAsync(text, { language, voiceId, onDone: settle, onError: settle }).catch(settle);
      if (!text.trim()) settle();
    },
    [language, voiceId],
  );

  return { speak, isSpeaking, isSupported };
}
