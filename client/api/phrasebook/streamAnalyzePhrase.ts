import { useStreamedAnalysis } from '../core';
import { PARTIAL_PHRASE_ANALYSIS, PHRASE_ANALYSIS } from './schemas';
import type { PhraseAnalysis, PhraseAnalysisRequest } from './types';

const STREAM_PATH = '/v1/phrases/analyze/stream';
const PLAIN_PATH = '/v1/phrases/analyze';

/** The streamed renderings of what the learner wants to say, falling back to the plain request. */
export function useStreamAnalyzePhrase(apiUrl: string) {
  return useStreamedAnalysis<PhraseAnalysisRequest, PhraseAnalysis>({
    apiUrl,
    streamPath: STREAM_PATH,
    plainPath: PLAIN_PATH,
    fallbackAccept: 'application/json',
    schema: PHRASE_ANALYSIS,
    partialSchema: PARTIAL_PHRASE_ANALYSIS,
  });
}
