import i18next from 'i18next';
import * as v from 'valibot';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { loadLanguageTables } from '../../i18n/resources';
import { fakeApiClient, type FakeAnswer } from '../vocabulary/fakeApiClient';
import { maybe, optionalList, orDefault, orNull, UnreadableAnswerError } from './answer';
import { resolveErrorMessage, toApiError } from './errors';
import { requestData, requestPage } from './operations';

const WORD = v.looseObject({
  id: v.string(),
  rank: v.number(),
  note: maybe(v.string()),
  dueAt: orNull(v.string()),
  box: orDefault(v.number(), 1),
  tags: optionalList(v.string()),
});

const GET = { method: 'GET', path: '/v1/words' } as const;

function answering(answer: FakeAnswer) {
  return fakeApiClient(() => answer).client;
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

describe('requestData', () => {
  it('answers the checked payload: extra fields kept, missing or null optional fields defaulted', async () => {
    const client = answering({ data: { data: { id: 'w1', rank: 2, note: null, dueAt: undefined, box: null, extra: { x: 1 } } } });
    expect(await requestData(client, GET, WORD)).toEqual({ id: 'w1', rank: 2, dueAt: null, box: 1, tags: [], extra: { x: 1 } });
  });

  it.each<[string, unknown]>([
    ['a required field of the wrong type', { id: 'w1', rank: true }],
    ['a number sent as numeric text', { id: 'w1', rank: '2' }],
    ['a required field missing', { id: 'w1' }],
    ['a required field null', { id: null, rank: 1 }],
    ['an optional field of the wrong type', { id: 'w1', rank: 1, tags: 'a,b' }],
    ['a list whose every entry is of the wrong type', { id: 'w1', rank: 1, tags: [3, false] }],
    ['a list that is null', { id: 'w1', rank: 1, tags: null }],
    ['no payload at all', undefined],
    ['a payload that is not a record', ['w1']],
  ])('rejects %s with the unreadable-answer error', async (_name, payload) => {
    const client = answering({ data: { data: payload } });
    await expect(requestData(client, GET, WORD)).rejects.toBeInstanceOf(UnreadableAnswerError);
  });

  it('shows the failure as the translated unreadable-answer text, not as a network failure', async () => {
    const failure: unknown = await requestData(answering({ data: { data: { id: 1 } } }), GET, WORD).catch((error: unknown) => error);
    const i18n = i18next.createInstance();
    await i18n.init({ lng: 'en', ns: ['errors'], resources: { en: await loadLanguageTables('en') }, showSupportNotice: false });
    const mapped = toApiError(failure);
    expect(mapped.isNetworkError).toBe(false);
    expect(resolveErrorMessage(mapped, i18n.getFixedT('en', 'errors'))).toBe(
      "The service sent an answer this version of Quillo can't read. Please try again.",
    );
  });

  it('still raises the service error envelope as it came', async () => {
    const envelope = { error: { errorCode: 'x', code: 409 } };
    await expect(requestData(answering({ error: envelope }), GET, WORD)).rejects.toBe(envelope);
  });
});

describe('requestPage', () => {
  const pagination = { page: 1, limit: 20, total: 1 };

  it('leaves out an entry it cannot read, and keeps the others', async () => {
    const client = answering({ data: { data: [{ id: 'w1', rank: 1 }, { id: 'w2', rank: '1' }, { id: 'w3', rank: 3 }], pagination } });
    expect((await requestPage(client, GET, WORD)).data.map((entry) => entry.id)).toEqual(['w1', 'w3']);
  });

  it('checks every entry and the pagination', async () => {
    const client = answering({ data: { data: [{ id: 'w1', rank: 1 }], pagination, next: 'x' } });
    expect(await requestPage(client, GET, WORD)).toMatchObject({ data: [{ id: 'w1', rank: 1, tags: [] }], pagination });
  });

  it.each<[string, unknown]>([
    ['entries of which none can be read', { data: [{ id: 'w2', rank: '1' }, { id: 3 }], pagination }],
    ['a total sent as text', { data: [], pagination: { ...pagination, total: '1' } }],
    ['no pagination', { data: [] }],
    ['entries that are null', { data: null, pagination }],
  ])('rejects %s', async (_name, body) => {
    await expect(requestPage(answering({ data: body }), GET, WORD)).rejects.toBeInstanceOf(UnreadableAnswerError);
  });
});
