import { afterEach, describe, expect, it } from 'vitest';
import type { LexiconAnalysis } from '../api/vocabulary/types';
import { buildCreateVocabularyPayload, resolveCaptureSurface } from './savePayload';

const finalAnalysis: LexiconAnalysis = {
  language: 'en',
  lemma: 'persistent',
  partOfSpeech: 'adjective',
  cefrLevel: 'b2',
  ipa: 'pəˈsɪstənt',
  definition: 'continuing firmly',
  sourceText: 'It was a persistent rumour.',
  synonyms: ['tenacious'],
  opposites: ['fleeting'],
  examples: ['A persistent cough.'],
  translations: { de: { translation: 'hartnäckig' } },
  pronunciations: { uk: 'x' },
  formal: true,
  informal: false,
  context: 'daily',
};

afterEach(() => {
  delete window.__DESKTOP_HOST__;
});

describe('buildCreateVocabularyPayload', () => {
  it('copies the final analysis, the profile and the described source', () => {
    const payload = buildCreateVocabularyPayload(
      finalAnalysis,
      'The whole captured text. It was a persistent rumour.',
      { id: 'p-fr', targetLanguage: 'fr' },
      'https://www.YouTube.com/watch?v=1',
    );
    expect(payload).toEqual({
      ...finalAnalysis,
      language: 'fr',
      profileId: 'p-fr',
      stress: undefined,
      gender: undefined,
      articleForm: undefined,
      pluralForm: undefined,
      pluralArticleForm: undefined,
      captureSource: {
        captureSurface: 'web',
        sourceUrl: 'https://www.YouTube.com/watch?v=1',
        sourceHost: 'www.youtube.com',
        sourcePlatform: 'youtube',
      },
    });
    expect(Object.keys(payload).slice(0, 3)).toEqual(['language', 'profileId', 'partOfSpeech']);
    expect(Object.keys(payload).at(-1)).toBe('captureSource');
  });

  it('falls back to the whole captured text and the analysis language', () => {
    const captured = 'First sentence. Second sentence with the word.';
    const payload = buildCreateVocabularyPayload({ lemma: 'word', language: 'en' }, captured, null, null);
    expect(payload.sourceText).toBe(captured);
    expect(payload.language).toBe('en');
    expect('profileId' in payload).toBe(false);
    expect(payload.captureSource).toEqual({ captureSurface: 'web' });
  });

  it('keeps an address that cannot be described without host or platform', () => {
    const payload = buildCreateVocabularyPayload(finalAnalysis, 'x', undefined, 'not a url');
    expect(payload.captureSource).toEqual({ captureSurface: 'web', sourceUrl: 'not a url' });
  });

  it('marks a save made inside the desktop host', () => {
    window.__DESKTOP_HOST__ = {};
    expect(resolveCaptureSurface()).toBe('desktop');
    const payload = buildCreateVocabularyPayload(finalAnalysis, 'x', { id: 'p' }, 'https://medium.com/a');
    expect(payload.captureSource).toEqual({
      captureSurface: 'desktop',
      sourceUrl: 'https://medium.com/a',
      sourceHost: 'medium.com',
      sourcePlatform: 'medium',
    });
    expect(payload.language).toBe('en');
  });
});
