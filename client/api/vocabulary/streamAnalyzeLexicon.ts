import { useStreamedAnalysis } from '../core';
import { LEXICON_ANALYSIS, VOCABULARY } from './schemas';
import type { LexiconAnalysis, LookupRequest } from './types';

const STREAM_PATH = '/v1/lexicons/analyze/stream';
const PLAIN_PATH = '/v1/lexicons/analyze';

/** The streamed analysis of a word in its context, falling back to the plain request. */
export function useStreamAnalyzeLexicon(apiUrl: string) {
  return useStreamedAnalysis<LookupRequest, LexiconAnalysis>({
    apiUrl,
    streamPath: STREAM_PATH,
    plainPath: PLAIN_PATH,
    schema: LEXICON_ANALYSIS,
    // A partial result is a preview on its way: the word may come later.
    partialSchema: VOCABULARY,
  });
}
