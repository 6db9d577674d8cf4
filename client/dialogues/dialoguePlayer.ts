// The dialogue player's state machine, apart from React so it can be driven by a scripted
// speech double: one chain of turns speaks at a time, and a run counter turns every callback
// of a cancelled chain into a no-op.
import { formatDecimal, formatNumber } from '@/i18n';
import type { DialogueSpeaker } from '@/api/dialogues';
import type { SpeakOptions, SpeechVoice } from '@/services';

export const DIALOGUE_SPEEDS = [1, 0.75, 1.25] as const;
/** Reading clock: characters per second at speed 1. */
const CHARACTERS_PER_SECOND = 14;

export interface PlayerSpeech {
  isSupported: () => boolean;
  listVoices: (language: string) => Promise<SpeechVoice[]>;
  speak: (text: string, options: SpeakOptions) => Promise<void>;
  stop: () => Promise<void>;
}

export interface PlayerTurn {
  speaker: DialogueSpeaker;
  text: string;
}

export interface PlayerState {
  index: number;
  isPlaying: boolean;
  speedIndex: number;
  voices: { learner: string | null; other: string | null };
  /** Whether the device lists a voice for the language; null until its list answers. */
  hasVoice: boolean | null;
  /** The last playback reached the end without one turn spoken: speech fails here. */
  speechFailed: boolean;
}

export interface DialoguePlayer {
  getState: () => PlayerState;
  subscribe: (listener: () => void) => () => void;
  setTurns: (turns: readonly PlayerTurn[]) => void;
  setLanguage: (language: string) => void;
  setOnFinished: (onFinished: () => void) => void;
  toggle: () => void;
  pause: () => void;
  seek: (index: number) => void;
  cycleSpeed: () => void;
  /** Starts (or restarts) taking callbacks; `dispose` stops speech and ignores them. */
  activate: () => void;
  dispose: () => void;
}

export function speedOf(state: PlayerState): number {
  return DIALOGUE_SPEEDS[state.speedIndex] ?? 1;
}

/** Seconds of reading for the turns before `upTo` (all turns when absent) at a speed. */
export function readingSeconds(turns: readonly PlayerTurn[], speed: number, upTo = turns.length): number {
  const characters = turns.slice(0, Math.max(0, upTo)).reduce((sum, turn) => sum + turn.text.length, 0);
  return Math.round(characters / CHARACTERS_PER_SECOND / speed);
}

/** "m:ss" in the interface language's digits; a negative count shows as 0:00. */
export function formatClock(seconds: number, language: string): string {
  const whole = Math.max(0, Math.round(seconds));
  return `${formatNumber(Math.floor(whole / 60), language)}:${formatNumber(whole % 60, language, { minimumIntegerDigits: 2 })}`;
}

/** "1.0", "0.75", "1.25" ("0,75" in German): one or two decimals, as the interface language writes them. */
export function formatSpeed(speed: number, language: string): string {
  return formatDecimal(speed, language, { min: 1, max: 2 });
}

export function createDialoguePlayer(speech: PlayerSpeech): DialoguePlayer {
  let state: PlayerState = {
    index: 0,
    isPlaying: false,
    speedIndex: 0,
    voices: { learner: null, other: null },
    hasVoice: null,
    speechFailed: false,
  };
  let turns: readonly PlayerTurn[] = [];
  let language = '';
  let onFinished: () => void = () => undefined;
  let run = 0;
  // Whether a turn of the current run was spoken to its end; a run of failures is not heard.
  let spokeInRun = false;
  let voiceRequest = 0;
  let mounted = true;
  const listeners = new Set<() => void>();

  const update = (patch: Partial<PlayerState>) => {
    state = { ...state, ...patch };
    for (const listener of listeners) listener();
  };

  const voiceFor = (speaker: DialogueSpeaker) => (speaker === 'learner' ? state.voices.learner : state.voices.other);

  const step = (t: number, current: number): void => {
    if (!mounted || current !== run) return;
    if (t >= turns.length) {
      if (spokeInRun) {
        update({ isPlaying: false });
        onFinished();
      } else {
        update({ isPlaying: false, speechFailed: true });
      }
      return;
    }
    update({ index: t });
    const turn = turns[t];
    // A blank turn has nothing to say and would never report back: move on at once.
    if (!turn || !turn.text.trim()) {
      step(t + 1, current);
      return;
    }
    let settled = false;
    const next = (spoken: boolean) => {
      if (settled) return;
      settled = true;
      if (spoken && current === run) spokeInRun = true;
      step(t + 1, current);
    };
    speech
      .speak(turn.text, {
        language,
        voiceId: voiceFor(turn.speaker),
        rateScale: speedOf(state),
        // An utterance cut short by other speech was not heard.
        onDone: (stopped) => next(!stopped),
        onError: () => next(false),
      })
      .catch(() => {
        if (mounted && current === run) update({ isPlaying: false });
      });
  };

  const play = (from: number) => {
    if (!speech.isSupported() || turns.length === 0) return;
    run += 1;
    spokeInRun = false;
    update({ isPlaying: true, speechFailed: false });
    step(from, run);
  };

  const stop = () => {
    speech.stop().catch(() => undefined);
  };

  const pause = () => {
    run += 1;
    update({ isPlaying: false });
    stop();
  };

  return {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    setTurns(next) {
      turns = next;
    },
    setLanguage(next) {
      if (next === language) return;
      language = next;
      voiceRequest += 1;
      update({ hasVoice: null, speechFailed: false });
      const request = voiceRequest;
      void speech
        .listVoices(next)
        .catch(() => [] as SpeechVoice[])
        .then((voices) => {
          if (!mounted || request !== voiceRequest) return;
          const first = voices[0]?.id ?? null;
          update({ voices: { learner: first, other: voices[1]?.id ?? first }, hasVoice: voices.length > 0 });
        });
    },
    setOnFinished(next) {
      onFinished = next;
    },
    toggle() {
      if (state.isPlaying) pause();
      else play(state.index >= turns.length - 1 ? 0 : state.index);
    },
    pause,
    seek(n) {
      const target = Math.min(Math.max(0, n), Math.max(0, turns.length - 1));
      if (state.isPlaying) {
        play(target);
        return;
      }
      run += 1;
      stop();
      update({ index: target });
    },
    cycleSpeed() {
      update({ speedIndex: (state.speedIndex + 1) % DIALOGUE_SPEEDS.length });
    },
    activate() {
      mounted = true;
    },
    dispose() {
      mounted = false;
      run += 1;
      stop();
    },
  };
}
