import { describe, expect, it, vi } from 'vitest';
import type { SpeakOptions, SpeechVoice } from '@/services';
import { createDialoguePlayer, formatClock, formatSpeed, readingSeconds, type PlayerTurn } from './dialoguePlayer';

interface Utterance {
  text: string;
  options: SpeakOptions;
}

/** A speech double whose utterances finish only when the test says so. */
function scriptedSpeech({ supported = true, voices = [] as SpeechVoice[], failStart = false } = {}) {
  const spoken: Utterance[] = [];
  const speech = {
    isSupported: () => supported,
    listVoices: vi.fn(async () => voices),
    speak: vi.fn(async (text: string, options: SpeakOptions) => {
      if (failStart) throw new Error('no engine');
      spoken.push({ text, options });
    }),
    stop: vi.fn(async () => {
      // Chromium reports a stopped utterance as "interrupted"; speakAsync maps that to done.
      spoken.at(-1)?.options.onDone?.(true);
    }),
  };
  const finishCurrent = () => spoken.at(-1)?.options.onDone?.(false);
  const failCurrent = () => spoken.at(-1)?.options.onError?.();
  // Other speech (another screen's speaker) cut the utterance short.
  const cutCurrent = () => spoken.at(-1)?.options.onDone?.(true);
  return { speech, spoken, finishCurrent, failCurrent, cutCurrent };
}

const voice = (id: string): SpeechVoice => ({ id, name: id, language: 'en-US', quality: 'default' });
const turns: PlayerTurn[] = [
  { speaker: 'other', text: 'Hello there.' },
  { speaker: 'learner', text: 'Hi!' },
  { speaker: 'other', text: 'How are you?' },
];

async function settle() {
  await new Promise((resolve) => setTimeout(resolve, 0));
}

function playerWith(list: PlayerTurn[], options: Parameters<typeof scriptedSpeech>[0] = {}) {
  const script = scriptedSpeech(options);
  const player = createDialoguePlayer(script.speech);
  const finished = vi.fn();
  player.setTurns(list);
  player.setOnFinished(finished);
  player.setLanguage('en');
  return { ...script, player, finished };
}

describe('dialogue player', () => {
  it('plays every turn with the speaker voices, then stops and reports the end once', async () => {
    const { player, spoken, finishCurrent, finished } = playerWith(turns, { voices: [voice('v1'), voice('v2')] });
    await settle();
    player.toggle();
    for (let i = 0; i < turns.length; i += 1) {
      expect(player.getState().index).toBe(i);
      finishCurrent();
    }
    expect(spoken.map((u) => [u.text, u.options.voiceId])).toEqual([
      ['Hello there.', 'v2'],
      ['Hi!', 'v1'],
      ['How are you?', 'v2'],
    ]);
    expect(player.getState().isPlaying).toBe(false);
    expect(finished).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['two voices', [voice('a'), voice('b')], { learner: 'a', other: 'b' }],
    ['one voice for both', [voice('a')], { learner: 'a', other: 'a' }],
    ['none: the default voice', [], { learner: null, other: null }],
  ])('chooses voices with %s', async (_name, voices, expected) => {
    const { player } = playerWith(turns, { voices });
    expect(player.getState().hasVoice).toBeNull();
    await settle();
    expect(player.getState().voices).toEqual(expected);
    expect(player.getState().hasVoice).toBe(voices.length > 0);
  });

  it('takes a new speed from the next turn: 1, 0.75, 1.25, then 1 again', () => {
    const { player, spoken, finishCurrent } = playerWith(turns);
    player.toggle();
    player.cycleSpeed();
    finishCurrent();
    player.cycleSpeed();
    finishCurrent();
    player.cycleSpeed();
    expect(spoken.map((u) => u.options.rateScale)).toEqual([1, 0.75, 1.25]);
    expect(player.getState().speedIndex).toBe(0);
  });

  it('pausing stops speech; the stopped utterance reporting done does not move on', () => {
    const { player, speech, finished } = playerWith(turns);
    player.toggle();
    player.pause();
    expect(speech.stop).toHaveBeenCalled();
    expect(player.getState()).toMatchObject({ index: 0, isPlaying: false });
    expect(speech.speak).toHaveBeenCalledTimes(1);
    expect(finished).not.toHaveBeenCalled();
  });

  it('skips a blank turn at once instead of waiting for speech that never comes', () => {
    const { player, spoken, finishCurrent, finished } = playerWith([
      { speaker: 'other', text: 'One.' },
      { speaker: 'learner', text: '   ' },
      { speaker: 'other', text: 'Three.' },
    ]);
    player.toggle();
    finishCurrent();
    expect(player.getState().index).toBe(2);
    finishCurrent();
    expect(spoken.map((u) => u.text)).toEqual(['One.', 'Three.']);
    expect(finished).toHaveBeenCalledTimes(1);
  });

  it('a failed utterance moves on to the next turn', () => {
    const { player, failCurrent } = playerWith(turns);
    player.toggle();
    failCurrent();
    expect(player.getState()).toMatchObject({ index: 1, isPlaying: true });
  });

  it.each([
    ['failed', 'failCurrent'],
    ['was cut short by other speech', 'cutCurrent'],
  ] as const)('a playback whose every utterance %s is not reported as heard', (_how, spoil) => {
    const script = playerWith(turns);
    const { player, finishCurrent, finished } = script;
    player.toggle();
    turns.forEach(() => script[spoil]());
    expect(player.getState()).toMatchObject({ isPlaying: false, speechFailed: true });
    expect(finished).not.toHaveBeenCalled();

    // One turn spoken among the others is a dialogue heard.
    player.toggle();
    expect(player.getState()).toMatchObject({ index: 0, isPlaying: true, speechFailed: false });
    script[spoil]();
    finishCurrent();
    script[spoil]();
    expect(finished).toHaveBeenCalledTimes(1);
    expect(player.getState().speechFailed).toBe(false);
  });

  it('speech that cannot even start clears playing', async () => {
    const { player } = playerWith(turns, { failStart: true });
    player.toggle();
    await settle();
    expect(player.getState().isPlaying).toBe(false);
  });

  it('without speech synthesis nothing plays', () => {
    const { player, speech } = playerWith(turns, { supported: false });
    player.toggle();
    expect(player.getState().isPlaying).toBe(false);
    expect(speech.speak).not.toHaveBeenCalled();
  });

  it('seeks within the turns, playing from there while playing; toggling at the last turn starts over', () => {
    const { player, spoken } = playerWith(turns);
    player.seek(99);
    expect(player.getState().index).toBe(2);
    player.seek(-4);
    expect(player.getState().index).toBe(0);
    player.seek(2);
    player.toggle();
    expect(spoken.at(-1)?.text).toBe('Hello there.');
    player.seek(1);
    expect(spoken.at(-1)?.text).toBe('Hi!');
    expect(player.getState()).toMatchObject({ index: 1, isPlaying: true });
  });

  it('after dispose, late callbacks and voice lists are ignored', async () => {
    const { player, finishCurrent, spoken } = playerWith(turns, { voices: [voice('late')] });
    player.toggle();
    player.dispose();
    finishCurrent();
    await settle();
    expect(spoken).toHaveLength(1);
    expect(player.getState().voices.learner).toBeNull();
  });
});

describe('player clock', () => {
  it.each([
    [1, 3],
    [0.75, 4],
    [1.25, 2],
  ])('at speed %d reads 42 characters in %d s', (speed, total) => {
    const text = [{ speaker: 'other' as const, text: 'x'.repeat(42) }];
    expect(readingSeconds(text, speed)).toBe(total);
  });

  it.each([
    [0, '0:00'],
    [-5, '0:00'],
    [75, '1:15'],
    [3605, '60:05'],
  ])('formats %d seconds as %s', (seconds, text) => expect(formatClock(seconds, 'en')).toBe(text));

  it.each([
    [1, 'en', '1.0'],
    [0.75, 'en', '0.75'],
    [1.25, 'en', '1.25'],
    [1.5, 'en', '1.5'],
    [0.75, 'de', '0,75'],
    [1, 'ru', '1,0'],
  ])('shows speed %d in %s as %s', (speed, language, text) => expect(formatSpeed(speed, language)).toBe(text));
});
