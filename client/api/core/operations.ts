// How data operations read answers: raise `error` as it arrived, otherwise answer the payload
// once its schema has checked it. A write that sets what it carries (PATCH, PUT) whose answer
// is lost is sent again, the same, before anything is reported: it leaves the service holding
// the same however often it arrives, and the second answer tells what the service holds.
import * as v from 'valibot';
import { list, readAnswer, type AnswerSchema } from './answer';
import type { ApiClient, HttpMethod, RequestDescription } from './client';
import type { PagedResponse, Pagination } from './paging';
import { confirmKeyedWrite, writeFailure } from './writeOutcome';

const SETTING_METHODS = new Set<HttpMethod>(['PATCH', 'PUT']);

async function sendOnce(client: ApiClient, description: RequestDescription): Promise<unknown> {
  const result = await client.request<unknown>(description);
  // Callers map the service's envelope as it came (toApiError); a gateway's answer to a write is a lost answer.
  if (result.error !== undefined) throw writeFailure(description.method, result.response.status, result.error);
  return result.data;
}

function payloadOf(client: ApiClient, description: RequestDescription): Promise<unknown> {
  // A repeat sent to find out what became of the first ends with the press's deadline.
  const send = (signal?: AbortSignal) => sendOnce(client, signal ? { ...description, signal: description.signal ?? signal } : description);
  return SETTING_METHODS.has(description.method) ? confirmKeyedWrite(send) : send();
}

const sourceOf = (description: RequestDescription) => `${description.method} ${description.path}`;

const body = <T>(data: AnswerSchema<T>) => v.looseObject({ data });

/** Answers `data` of the body, checked by `schema`. */
export async function requestData<T>(
  client: ApiClient,
  description: RequestDescription,
  schema: AnswerSchema<T>,
): Promise<T> {
  const payload = await payloadOf(client, description);
  // An answer without content (204) is read as a body without `data`.
  return readAnswer(body(schema), payload ?? {}, sourceOf(description)).data;
}

/** Sends a request whose answer nothing reads; only a failure matters. */
export async function requestDone(client: ApiClient, description: RequestDescription): Promise<void> {
  await payloadOf(client, description);
}

const PAGINATION: AnswerSchema<Pagination> = v.looseObject({ page: v.number(), limit: v.number(), total: v.number() });

/** Answers the whole body of a paged list, each entry checked by `entry`. */
export async function requestPage<T>(
  client: ApiClient,
  description: RequestDescription,
  entry: AnswerSchema<T>,
): Promise<PagedResponse<T>> {
  const payload = await payloadOf(client, description);
  return readAnswer(v.looseObject({ data: list(entry), pagination: PAGINATION }), payload, sourceOf(description));
}
