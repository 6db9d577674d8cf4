// Exactly-once writes: a POST, PUT, PATCH or DELETE that carries an "Idempotency-Key" is
// carried out once per learner and key. A repeat (a replay after a crash, a request the
// browser sent again after a cut connection) gets the first answer and changes nothing; a
// repeat that arrives while the first is still being handled waits for its answer. The key
// names one request: the same key with another method, path or body is refused.
import { createHash } from 'node:crypto';
import type { FastifyInstance, FastifyReply, FastifyRequest } from 'fastify';
import type { PersistentState } from '../persistence/registry.ts';
import { sendError } from './envelope.ts';

export const IDEMPOTENCY_HEADER = 'idempotency-key';

const KEYED_METHODS = new Set(['POST', 'PUT', 'PATCH', 'DELETE']);
/** Answers are kept this long, and at most this many (the oldest go first). */
const KEEP_MS = 24 * 60 * 60 * 1000;
const KEEP_COUNT = 10_000;
const MAX_KEY_LENGTH = 255;

export interface StoredAnswer {
  /** Method, path and body of the request the key was first used for. */
  fingerprint: string;
  status: number;
  contentType: string | null;
  body: string;
  storedAt: number;
}

interface Pending {
  fingerprint: string;
  settled: Promise<StoredAnswer | null>;
  settle: (answer: StoredAnswer | null) => void;
}

declare module 'fastify' {
  interface FastifyRequest {
    idempotencySlot?: string;
  }
}

/** Only answers that say what became of the request are kept; a 5xx leaves the key free for a retry. */
const isFinalStatus = (status: number) => status < 500;

function fingerprintOf(request: FastifyRequest): string {
  const body = request.body === undefined ? '' : JSON.stringify(request.body);
  return createHash('sha256').update(`${request.method} ${request.url.split('?')[0]}\n${body}`).digest('hex');
}

export class IdempotencyStore implements PersistentState<Array<[string, StoredAnswer]>> {
  private readonly answers = new Map<string, StoredAnswer>();
  private readonly pending = new Map<string, Pending>();

  snapshot(): Array<[string, StoredAnswer]> {
    return [...this.answers];
  }

  restore(state: Array<[string, StoredAnswer]>): void {
    this.answers.clear();
    for (const [slot, answer] of state) this.answers.set(slot, answer);
  }

  answerOf(slot: string, now = Date.now()): StoredAnswer | undefined {
    const answer = this.answers.get(slot);
    if (answer && now - answer.storedAt > KEEP_MS) {
      this.answers.delete(slot);
      return undefined;
    }
    return answer;
  }

  pendingOf(slot: string): Pending | undefined {
    return this.pending.get(slot);
  }

  begin(slot: string, fingerprint: string): void {
    let settle: (answer: StoredAnswer | null) => void = () => undefined;
    const settled = new Promise<StoredAnswer | null>((resolve) => {
      settle = resolve;
    });
    this.pending.set(slot, { fingerprint, settled, settle });
  }

  /** Ends the first request's handling; `answer` is kept unless it leaves the key free. */
  finish(slot: string, answer: StoredAnswer | null): void {
    const pending = this.pending.get(slot);
    this.pending.delete(slot);
    if (answer) {
      this.answers.set(slot, answer);
      for (const oldest of this.answers.keys()) {
        if (this.answers.size <= KEEP_COUNT) break;
        this.answers.delete(oldest);
      }
    }
    pending?.settle(answer);
  }
}

function replayAnswer(reply: FastifyReply, answer: StoredAnswer) {
  if (answer.contentType) reply.header('Content-Type', answer.contentType);
  return reply.code(answer.status).header('Idempotent-Replayed', 'true').send(answer.body);
}

/** Registers the hooks on the learner routes; call after the bearer check, which names the learner. */
export function honourIdempotencyKeys(app: FastifyInstance, store: IdempotencyStore): void {
  app.addHook('preHandler', async (request, reply) => {
    const key = request.headers[IDEMPOTENCY_HEADER];
    if (!KEYED_METHODS.has(request.method) || typeof key !== 'string' || key === '') return undefined;
    if (key.length > MAX_KEY_LENGTH) {
      return sendError(reply, 400, 'common.validation', `${IDEMPOTENCY_HEADER} is longer than ${MAX_KEY_LENGTH} characters.`);
    }
    const slot = `${request.learner.id}\n${key}`;
    const fingerprint = fingerprintOf(request);
    for (;;) {
      const answer = store.answerOf(slot);
      if (answer) {
        if (answer.fingerprint !== fingerprint) {
          return sendError(reply, 422, 'common.idempotency_key_reused', 'This Idempotency-Key was used for another request.');
        }
        return replayAnswer(reply, answer);
      }
      const pending = store.pendingOf(slot);
      if (!pending) break;
      if (pending.fingerprint !== fingerprint) {
        return sendError(reply, 422, 'common.idempotency_key_reused', 'This Idempotency-Key was used for another request.');
      }
      // The first request is still being handled: its answer is this one's too.
      await pending.settled;
    }
    store.begin(slot, fingerprint);
    request.idempotencySlot = slot;
    return undefined;
  });

  app.addHook('onSend', async (request, reply, payload) => {
    const slot = request.idempotencySlot;
    if (!slot) return payload;
    request.idempotencySlot = undefined;
    // An answer without a body (a delete's 204) is kept as well: its repeat must not act again.
    const empty = payload === undefined || payload === null;
    const keepable = isFinalStatus(reply.statusCode) && (empty || typeof payload === 'string' || Buffer.isBuffer(payload));
    const contentType = reply.getHeader('content-type');
    store.finish(
      slot,
      keepable
        ? {
            fingerprint: fingerprintOf(request),
            status: reply.statusCode,
            contentType: typeof contentType === 'string' ? contentType : null,
            body: empty ? '' : String(payload),
            storedAt: Date.now(),
          }
        : null,
    );
    return payload;
  });

  // A request that ended without passing through the hook above leaves the key free again.
  app.addHook('onResponse', async (request) => {
    if (request.idempotencySlot) store.finish(request.idempotencySlot, null);
  });
}
