import { describe, expect, it } from 'vitest';
import { LostAnswerError, UnconfirmedWriteError } from '@/api/core';
import type { Dialogue } from '@/api/dialogues';
import { busyContextOf } from './DialoguesSegment';
import { turnsWord } from './DialogueRow';
import { transcriptWindow, turnOpacity } from './DialogueTranscript';
import { requestFailureMessage } from './requestMessage';

const t = (key: string, options?: Record<string, unknown>) => (options ? `${key} ${JSON.stringify(options)}` : key);

describe('request failures', () => {
  it.each([
    [
      'too few words, with the counts',
      { error: { errorCode: 'dialogue.dialogue.not_enough_words', params: { found: 3, required: '4' }, code: 422 } },
      'dialogues:errors.notEnoughWords {"theme":"travel","found":3,"count":4}',
    ],
    [
      'too few words without counts',
      { error: { errorCode: 'dialogue.dialogue.not_enough_words', params: {}, code: 422 } },
      'dialogues:errors.notEnoughWords {"theme":"travel","found":0,"count":0}',
    ],
    ['one already being written', { error: { errorCode: 'dialogue.dialogue.already_writing', code: 409 } }, 'dialogues:errors.alreadyWriting'],
    ['an answer lost on the way back, sent again and lost again', new UnconfirmedWriteError(new LostAnswerError(504, '')), 'errors:unconfirmed'],
    ['a dropped connection', new TypeError('Failed to fetch'), 'errors:unconfirmed'],
    ['anything else', { error: { errorCode: 'common.internal', code: 500 } }, 'dialogues:player.failed'],
  ])('%s', (_name, error, message) => expect(requestFailureMessage(error, 'travel', t)).toBe(message));
});

describe('dialogue list pieces', () => {
  it('the busy theme is the first pending dialogue\'s', () => {
    const d = (status: Dialogue['status'], context: string) => ({ status, context }) as Dialogue;
    expect(busyContextOf([d('ready', 'a'), d('pending', 'b'), d('pending', 'c')])).toBe('b');
    expect(busyContextOf([d('failed', 'a')])).toBeNull();
  });

  it.each([
    ['12 turns', 'turns'],
    ['1 turn', 'turn'],
    ['12 ターン', 'ターン'],
  ])('the turns word of %s is %s', (text, word) => expect(turnsWord(text)).toBe(word));
});

describe('transcript', () => {
  it('shows three turns before the current one and two after', () => {
    const turns = Array.from({ length: 12 }, (_, i) => i);
    expect(transcriptWindow(turns, 5).map((entry) => entry.position)).toEqual([2, 3, 4, 5, 6, 7]);
    expect(transcriptWindow(turns, 0).map((entry) => entry.position)).toEqual([0, 1, 2]);
  });

  it.each([
    [0, 1],
    [-1, 0.51],
    [-2, 0.34],
    [-3, 0.26],
    [1, 0.51],
    [2, 0.62],
  ])('fades a turn at distance %i to %d', (distance, opacity) => expect(turnOpacity(distance)).toBeCloseTo(opacity, 5));
});
