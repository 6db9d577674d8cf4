import { describe, expect, it } from 'vitest';
import { NetworkError } from '../api/core';
import {
  createPanelResizeMemory,
  lookupFailureText,
  planPanelLookup,
  resolveSpeechLanguage,
  saveableAnalysis,
  shownAnalysis,
} from './lookupLogic';

describe('which analysis is shown and which is saved', () => {
  const partial = { lemma: 'par' };
  const final = { lemma: 'final' };
  it.each([
    [{ partial: null, data: null }, null, null],
    [{ partial, data: null }, partial, null],
    [{ partial, data: final }, final, final],
  ])('%j', (progress, shown, saved) => {
    expect(shownAnalysis(progress)).toBe(shown);
    expect(saveableAnalysis(progress)).toBe(saved);
  });
});

describe('planPanelLookup', () => {
  it.each([
    [{ selectedText: '', isStreaming: false, lookedUpWord: null, hasFinal: false }, 'ignore'],
    [{ selectedText: 'cat', isStreaming: true, lookedUpWord: null, hasFinal: false }, 'ignore'],
    [{ selectedText: 'cat', isStreaming: false, lookedUpWord: 'cat', hasFinal: true }, 'show-result'],
    [{ selectedText: 'cat', isStreaming: false, lookedUpWord: 'cat', hasFinal: false }, 'start'],
    [{ selectedText: 'dog', isStreaming: false, lookedUpWord: 'cat', hasFinal: true }, 'start'],
  ] as const)('%j → %s', (input, plan) => {
    expect(planPanelLookup(input)).toBe(plan);
  });
});

describe('createPanelResizeMemory', () => {
  it('grows past 8 pixels only, never shrinks, and sends the first height of a new text', () => {
    const next = createPanelResizeMemory();
    expect(next('one', 300)).toBe(302);
    expect(next('one', 305)).toBeNull();
    expect(next('one', 311)).toBe(313);
    expect(next('one', 250)).toBeNull();
    expect(next('two', 200)).toBe(202);
    expect(next('one', 200)).toBe(202);
  });

  it('sends the first height of every view of the same text, smaller ones too', () => {
    const next = createPanelResizeMemory();
    expect(next('one', 184, 'capture')).toBe(186);
    expect(next('one', 362, 'result')).toBe(364);
    expect(next('one', 366, 'result')).toBeNull();
    expect(next('one', 184, 'capture')).toBe(186);
    expect(next('one', 180, 'capture')).toBeNull();
    expect(next('one', 362, 'result')).toBe(364);
  });
});

describe('resolveSpeechLanguage', () => {
  it('takes the first known language', () => {
    expect(resolveSpeechLanguage(undefined, null, 'fr', 'en')).toBe('fr');
    expect(resolveSpeechLanguage('', undefined)).toBeUndefined();
  });
});

describe('lookupFailureText', () => {
  const texts: Record<string, string> = { 'vocabulary.vocabulary.not_found': 'Gone.', unreachable: 'Unreachable.', unexpected: 'Unexpected.' };
  const t = (key: string) => texts[key];
  it.each([
    [new NetworkError('Failed to fetch'), 'Unreachable.'],
    [{ error: { errorCode: 'vocabulary.vocabulary.not_found', code: 404 } }, 'Gone.'],
    [{ error: { errorCode: 'x.unknown', message: 'Service says no.' } }, 'Service says no.'],
    // The service failed: never the fallback's advice to check the connection.
    [{ error: { code: 500 } }, 'Unexpected.'],
    [{ error: { code: 503 } }, 'Unexpected.'],
    ['plain text body', 'Unexpected.'],
    [{ error: { code: 400 } }, 'Fallback'],
  ])('%j', (error, expected) => {
    expect(lookupFailureText(error, t, 'Fallback')).toBe(expected);
  });
});
