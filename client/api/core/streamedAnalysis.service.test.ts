import { beforeEach, describe, expect, it } from 'vitest';
import { useAuthStore } from '../auth/store';
import '../auth/refreshMiddleware';
import { refusedCopyOf, requestCount, resetRequestCounts, signIn, STAND_IN_ORIGIN } from '../testing/standIn';
import { VOCABULARY } from '../vocabulary/schemas';
import { StreamTransportError } from './sse';
import { createStreamedAnalysis, type StreamedAnalysisState } from './streamedAnalysis';

interface Analysis {
  lemma?: string;
  definition?: string;
}

const PLAIN_CALL = 'POST /v1/lexicons/analyze';
const STREAM_CALL = 'POST /v1/lexicons/analyze/stream';
const TOKEN_CALL = 'POST /realms/quillo/protocol/openid-connect/token';

function lexiconAnalysis(apiUrl = STAND_IN_ORIGIN) {
  const analysis = createStreamedAnalysis<{ word: string; selectedText: string }, Analysis>({
    apiUrl,
    streamPath: '/v1/lexicons/analyze/stream',
    plainPath: '/v1/lexicons/analyze',
    schema: VOCABULARY,
  });
  const states: Array<StreamedAnalysisState<Analysis>> = [];
  analysis.subscribe(() => states.push(analysis.getState()));
  return { analysis, states };
}

const request = (word: string) => ({ word, selectedText: `A text with ${word} ${Math.random()}` });

beforeEach(async () => {
  localStorage.clear();
  const tokens = await signIn();
  useAuthStore.getState().setSession({ accessToken: tokens.access_token, refreshToken: tokens.refresh_token });
  await resetRequestCounts();
});

describe('streamed analysis against the stand-in', () => {
  it('shows partials as they arrive and ends with the final frame, without the plain request', async () => {
    const { analysis, states } = lexiconAnalysis();
    const result = await analysis.start(request('ephemeral'));
    expect(result).toMatchObject({ lemma: 'ephemeral', definition: 'Lasting for a very short time.' });
    expect(states.filter((state) => state.partial && !state.data).map((state) => Object.keys(state.partial ?? {}).length)).toEqual([2, 5, 6]);
    expect(analysis.getState()).toMatchObject({ data: result, isStreaming: false, error: null, partial: { lemma: 'ephemeral' } });
    expect(await requestCount(PLAIN_CALL)).toBe(0);
  });

  it.each(['~no-body', '~no-final', '~unterminated'])('falls back to the plain request when the stream is unusable: %s', async (word) => {
    const { analysis } = lexiconAnalysis();
    const result = await analysis.start(request(word));
    expect(result.lemma).toBe(word);
    expect(analysis.getState()).toMatchObject({ data: result, partial: null, isStreaming: false, error: null });
    expect(await requestCount(PLAIN_CALL)).toBe(1);
  });

  it.each<[string, (failure: unknown) => void]>([
    ['~error-frame', (failure) => expect(failure).toMatchObject({ error: { errorCode: 'lexicon.analysis.failed', code: 422 } })],
    ['~bad-json', (failure) => expect(failure).toBeInstanceOf(SyntaxError)],
    ['~502', (failure) => expect(failure).toEqual({ error: { code: 502 } })],
  ])('fails without a fallback on %s', async (word, check) => {
    const { analysis } = lexiconAnalysis();
    const failure = await analysis.start(request(word)).catch((error: unknown) => error);
    check(failure);
    expect(analysis.getState()).toMatchObject({ error: failure, data: null, isStreaming: false });
    expect(await requestCount(PLAIN_CALL)).toBe(0);
  });

  it('refreshes on a 401 and streams again with the new token', async () => {
    const { analysis } = lexiconAnalysis();
    const result = await analysis.start(request('~401-first'));
    expect(result.lemma).toBe('~401-first');
    expect(await requestCount(TOKEN_CALL)).toBe(1);
    expect(await requestCount(STREAM_CALL)).toBe(2);
  });

  it('fails with the 401 envelope when the refresh yields no token', async () => {
    const tokens = await signIn();
    useAuthStore.getState().setSession({ accessToken: refusedCopyOf(tokens.access_token) });
    const { analysis } = lexiconAnalysis();
    const failure = await analysis.start(request('ephemeral')).catch((error: unknown) => error);
    expect(failure).toMatchObject({ error: { errorCode: 'common.unauthorized', code: 401 } });
    expect(await requestCount(PLAIN_CALL)).toBe(0);
  });

  it('tries the plain request after a network failure and reports its failure', async () => {
    const { analysis } = lexiconAnalysis('http://127.0.0.1:9');
    const failure = await analysis.start(request('ephemeral')).catch((error: unknown) => error);
    expect(failure).toMatchObject({ name: 'NetworkError' });
    expect(analysis.getState()).toMatchObject({ error: failure, isStreaming: false });
  });

  it('lets a newer start cancel the one in flight without touching its state', async () => {
    const { analysis } = lexiconAnalysis();
    const first = analysis.start(request('serendipity')).catch((error: unknown) => error);
    const second = await analysis.start(request('gist'));
    expect(await first).toMatchObject({ name: 'AbortError' });
    expect(second.lemma).toBe('gist');
    expect(analysis.getState()).toMatchObject({ data: { lemma: 'gist' }, error: null, isStreaming: false });
  });

  it('reset cancels and returns to idle', async () => {
    const { analysis } = lexiconAnalysis();
    const pending = analysis.start(request('serendipity')).catch((error: unknown) => error);
    analysis.reset();
    expect(await pending).toMatchObject({ name: 'AbortError' });
    expect(analysis.getState()).toEqual({ partial: null, data: null, isStreaming: false, error: null });
  });

  it('keeps StreamTransportError for the unusable stream itself', () => {
    expect(new StreamTransportError('x')).toMatchObject({ name: 'StreamTransportError', message: 'The analysis stream was unusable.' });
  });
});
