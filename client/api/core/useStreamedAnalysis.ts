// React binding of the streamed-analysis procedure: one instance per screen, cancelled when
// the screen goes away.
import { useEffect, useMemo, useSyncExternalStore } from 'react';
import { createStreamedAnalysis, type StreamedAnalysisOptions, type StreamedAnalysisState } from './streamedAnalysis';

export interface StreamedAnalysisHook<TRequest, TResult> extends StreamedAnalysisState<TResult> {
  start: (request: TRequest) => Promise<TResult>;
  reset: () => void;
}

export function useStreamedAnalysis<TRequest, TResult>(
  options: StreamedAnalysisOptions<TResult>,
): StreamedAnalysisHook<TRequest, TResult> {
  const { apiUrl, streamPath, plainPath, fallbackAccept, schema, partialSchema } = options;
  const analysis = useMemo(
    () =>
      createStreamedAnalysis<TRequest, TResult>({ apiUrl, streamPath, plainPath, fallbackAccept, schema, partialSchema }),
    [apiUrl, streamPath, plainPath, fallbackAccept, schema, partialSchema],
  );
  useEffect(() => () => analysis.reset(), [analysis]);
  const state = useSyncExternalStore(analysis.subscribe, analysis.getState, analysis.getState);
  return { ...state, start: analysis.start, reset: analysis.reset };
}
