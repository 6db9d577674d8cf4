import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { login } from './support/login.ts';
import { startStandIn, type RunningStandIn } from './support/standIn.ts';

let standIn: RunningStandIn;
let token: string;
let talkToken: string;

beforeAll(async () => {
  standIn = await startStandIn({ STREAM_FRAME_DELAY_MS: '1', DIALOGUE_WRITE_MS: '60000' });
  token = (await login({ issuer: standIn.issuer, email: 'ada@quillo.test', password: 'quillo-test' })).access_token;
  talkToken = (await login({ issuer: standIn.issuer, email: 'talk@quillo.test', password: 'quillo-test' })).access_token;
});
afterAll(async () => {
  await standIn?.stop();
});

async function call(method: string, path: string, body?: unknown, bearer = token, headers: Record<string, string> = {}) {
  const response = await fetch(`${standIn.origin}${path}`, {
    method,
    headers: {
      authorization: `Bearer ${bearer}`,
      ...(body === undefined ? {} : { 'content-type': 'application/json' }),
      ...headers,
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  const isJson = response.headers.get('content-type')?.includes('application/json') && text;
  return { status: response.status, text, json: isJson ? (JSON.parse(text) as any) : undefined };
}

function framesOf(text: string) {
  return text
    .split('\n\n')
    .filter((block) => block.startsWith('event:'))
    .map((block) => {
      const [event, data] = block.split('\n');
      return { event: event?.slice('event: '.length), data: JSON.parse(data?.slice('data: '.length) ?? 'null') };
    });
}

describe('phrase analysis', () => {
  it('streams one more rendering per partial frame, then the final analysis', async () => {
    const answer = await call('POST', '/v1/phrases/analyze/stream', { sourceText: 'Ich drücke dir die Daumen' }, token, {
      accept: 'text/event-stream',
    });
    const frames = framesOf(answer.text);
    expect(frames.map((frame) => frame.event)).toEqual(['partial', 'partial', 'partial', 'final']);
    expect(frames.map((frame) => frame.data.renderings.length)).toEqual([1, 2, 3, 3]);
    expect(frames[3]?.data).toMatchObject({ sourceText: 'Ich drücke dir die Daumen', function: 'wishing someone luck' });
  });

  it.each([
    ['a text of one character', { sourceText: 'a' }, 400],
    ['a text over 140 characters', { sourceText: 'x'.repeat(141) }, 400],
    ['the no-body fault', { sourceText: 'hello ~no-body' }, 204],
  ])('answers %s with %i', async (_name, body, status) => {
    expect((await call('POST', '/v1/phrases/analyze/stream', body)).status).toBe(status);
  });

  it('answers the plain fallback with the whole analysis', async () => {
    const answer = await call('POST', '/v1/phrases/analyze', { sourceText: 'hello ~no-body' });
    expect(answer.json.data.renderings).toHaveLength(3);
  });
});

describe('saved phrases', () => {
  it('saves, finds by search and filter, changes the selection, logs and deletes', async () => {
    const analysis = (await call('POST', '/v1/phrases/analyze', { sourceText: 'Wie spät ist es?' })).json.data;
    const saved = await call('POST', '/v1/user-phrases', {
      sourceText: analysis.sourceText,
      function: analysis.function,
      renderings: [analysis.renderings[1]],
    });
    expect(saved.status).toBe(201);
    const id = saved.json.data.id as string;
    expect(saved.json.data).toMatchObject({ sourceLanguage: 'de', targetLanguage: 'en', selectedIndex: 0 });
    expect(saved.json.data).not.toHaveProperty('reviews');

    const search = await call('GET', '/v1/user-phrases?search=sp%C3%A4t&limit=20&page=1');
    expect((search.json.data as Array<{ id: string }>).map((phrase) => phrase.id)).toEqual([id]);
    const frames = await call('GET', '/v1/user-phrases?kind=frame');
    expect((frames.json.data as Array<{ id: string }>).map((phrase) => phrase.id)).toContain(id);
    const formal = await call('GET', '/v1/user-phrases?register=informal');
    expect((formal.json.data as Array<{ id: string }>).map((phrase) => phrase.id)).not.toContain(id);

    expect((await call('PATCH', `/v1/user-phrases/${id}/selection`, { selectedIndex: 1 })).status).toBe(400);
    expect((await call('PATCH', '/v1/user-phrases/up-001/selection', { selectedIndex: 2 })).json.data.selectedIndex).toBe(2);

    const log = (await call('GET', '/v1/practice/phrases/up-001/log')).json.data;
    expect(log).toMatchObject({ currentBox: 2, missCount: 1 });
    expect((log.reviews as Array<{ stability: number }>).map((review) => review.stability)).toEqual([2.5, 10, 6]);
    expect((await call('GET', `/v1/practice/phrases/${id}/log`)).json.data).toMatchObject({ reviews: [], nextDueAt: null });

    expect((await call('DELETE', `/v1/user-phrases/${id}`)).json.data).toBe(id);
    expect((await call('GET', `/v1/user-phrases/${id}`)).status).toBe(404);
  });

  it('refuses a save without a valid rendering', async () => {
    const answer = await call('POST', '/v1/user-phrases', { sourceText: 'Hallo du', renderings: [{ text: 'Hi' }] });
    expect(answer.status).toBe(400);
    expect(answer.json.error.params).toEqual({ field: 'renderings' });
  });
});

describe('dialogues', () => {
  it('offers themes by saved words, with the shortfall of small ones', async () => {
    const themes = (await call('GET', '/v1/dialogues/themes')).json.data as Array<Record<string, unknown>>;
    expect(themes[0]).toEqual({ context: 'everyday', eligible: true, wordCount: 23, shortfall: 0 });
    expect(themes).toContainEqual({ context: 'literature', eligible: false, wordCount: 1, shortfall: 3 });
  });

  it('seeds a ready dialogue whose span offsets count UTF-16 code units', async () => {
    const dialogue = (await call('GET', '/v1/dialogues/dlg-cafe')).json.data;
    const [first, second] = dialogue.turns as Array<{ text: string; spans: Array<{ start: number; end: number }> }>;
    const surface = (turn: typeof first) => turn && turn.text.slice(turn.spans[0]?.start, turn.spans[0]?.end);
    expect(surface(first)).toBe('gist');
    expect(surface(second)).toBe('serendipity');
    expect(dialogue).toMatchObject({ status: 'ready', sourceLanguage: 'de', targetLanguage: 'en', turnCount: 5 });
  });

  it('refuses a theme with too few words, naming found and required', async () => {
    const answer = await call('POST', '/v1/dialogues', { context: 'literature' }, talkToken);
    expect(answer.status).toBe(422);
    expect(answer.json.error).toMatchObject({
      errorCode: 'dialogue.dialogue.not_enough_words',
      params: { context: 'literature', found: 1, required: 4 },
    });
  });

  it('writes one at a time: pending, then ready through the control; failed, retried; heard; deleted', async () => {
    const requested = await call('POST', '/v1/dialogues', { context: 'everyday' }, talkToken);
    expect(requested.json.data).toMatchObject({ status: 'pending', turns: [] });
    const id = requested.json.data.id as string;
    const again = await call('POST', '/v1/dialogues', { context: 'everyday' }, talkToken);
    expect(again.json.error.errorCode).toBe('dialogue.dialogue.already_writing');

    expect((await call('POST', `/dev/dialogues/${id}/outcome`, { status: 'failed' })).json.data.status).toBe('failed');
    expect((await call('POST', `/v1/dialogues/${id}/retry`, undefined, talkToken)).json.data.status).toBe('pending');
    await call('POST', `/dev/dialogues/${id}/outcome`, { status: 'ready' });

    const ready = (await call('GET', `/v1/dialogues/${id}`, undefined, talkToken)).json.data;
    expect(ready.status).toBe('ready');
    expect(ready.turnCount).toBe(ready.turns.length);
    for (const turn of ready.turns as Array<{ text: string; spans: Array<{ start: number; end: number }> }>) {
      for (const span of turn.spans) expect(span.end).toBeLessThanOrEqual(turn.text.length);
    }
    await call('POST', `/v1/dialogues/${id}/heard`, undefined, talkToken);
    expect((await call('GET', `/v1/dialogues/${id}`, undefined, talkToken)).json.data.heardCount).toBe(1);
    expect((await call('GET', `/v1/dialogues/${id}`)).status).toBe(404);
    expect((await call('DELETE', `/v1/dialogues/${id}`, undefined, talkToken)).status).toBe(204);
  });
});

describe('shares', () => {
  it('answers a link for a phrase and refuses an unknown subject type', async () => {
    const shared = await call('POST', '/v1/shares', { subjectType: 'Phrase', subjectId: 'up-001' });
    expect(shared.json.data.url).toMatch(/^https?:\/\/.+\/s\//);
    expect((await call('POST', '/v1/shares', { subjectType: 'Secret', subjectId: 'x' })).status).toBe(400);
  });
});
