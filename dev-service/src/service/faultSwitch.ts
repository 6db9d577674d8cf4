// Test switch: makes the requests whose path starts with a chosen prefix drop their
// connection, answer an error envelope or answer late, so client tests can go "offline" (or
// slow) for one session while other tests keep using the same stand-in.
import type { Socket } from 'node:net';
import { PassThrough } from 'node:stream';
import { setTimeout as sleep } from 'node:timers/promises';
import type { FastifyInstance } from 'fastify';
import { errorEnvelope } from './envelope.ts';

export interface Fault {
  pathPrefix: string;
  /** Only this method; every method but the CORS preflight when absent. */
  method?: string;
  mode: 'drop' | 'error' | 'delay';
  /** How long a delayed request waits before it is answered as usual. */
  delayMs?: number;
  status?: number;
  errorCode?: string;
  message?: string;
}

const MAX_DELAY_MS = 60_000;
const MAX_HELD_RECORDS = 1_000;

/** A request a delay held: when it came and when its client gave up on it (both ms since the epoch). */
export interface HeldRequest {
  method: string;
  path: string;
  heldAt: number;
  /** The client closed the connection before the answer; null while it waits or once answered. */
  givenUpAt: number | null;
}

function parseFault(body: unknown): Fault | string {
  if (typeof body !== 'object' || body === null) return 'A fault needs a JSON body.';
  const { pathPrefix, method, mode, delayMs, status, errorCode, message } = body as Record<string, unknown>;
  if (typeof pathPrefix !== 'string' || !pathPrefix.startsWith('/')) return 'pathPrefix must be a path starting with "/".';
  if (mode !== 'drop' && mode !== 'error' && mode !== 'delay') return 'mode must be "drop", "error" or "delay".';
  if (mode === 'delay' && !(Number.isInteger(delayMs) && (delayMs as number) > 0 && (delayMs as number) <= MAX_DELAY_MS)) {
    return `delayMs must be a whole number of milliseconds from 1 to ${MAX_DELAY_MS}.`;
  }
  if (status !== undefined && (typeof status !== 'number' || status < 400 || status > 599)) return 'status must be 400-599.';
  const fault: Fault = { pathPrefix, mode };
  if (mode === 'delay') fault.delayMs = delayMs as number;
  if (typeof method === 'string') fault.method = method.toUpperCase();
  if (typeof status === 'number') fault.status = status;
  if (typeof errorCode === 'string') fault.errorCode = errorCode;
  if (typeof message === 'string') fault.message = message;
  return fault;
}

/** Registers the switch's hook and its controls; call after CORS so error answers carry its headers. */
export function registerFaultSwitch(app: FastifyInstance): void {
  const faults: Fault[] = [];
  // What the delays held, so a test can tell requests sent side by side from one sent after
  // another was given up (two deadlines in a row).
  const held: HeldRequest[] = [];

  app.addHook('onRequest', async (request, reply) => {
    if (request.method === 'OPTIONS') return undefined;
    const path = request.url.split('?')[0] ?? '';
    const fault = faults.find(
      (candidate) => path.startsWith(candidate.pathPrefix) && (!candidate.method || candidate.method === request.method),
    );
    if (!fault) return undefined;
    if (fault.mode === 'delay') {
      const record: HeldRequest = { method: request.method, path, heldAt: Date.now(), givenUpAt: null };
      if (held.length < MAX_HELD_RECORDS) held.push(record);
      const giveUp = () => {
        record.givenUpAt = Date.now();
      };
      reply.raw.once('close', giveUp);
      await sleep(fault.delayMs ?? 0);
      reply.raw.off('close', giveUp);
      return undefined;
    }
    if (fault.mode === 'drop') {
      reply.hijack();
      request.raw.socket.destroy();
      return reply;
    }
    const status = fault.status ?? 500;
    return reply
      .code(status)
      .send(errorEnvelope(status, fault.errorCode ?? 'common.internal', fault.message ?? 'Fault switched on for a test.'));
  });

  app.post('/dev/faults', async (request, reply) => {
    const fault = parseFault(request.body);
    if (typeof fault === 'string') return reply.code(400).send(errorEnvelope(400, 'common.validation', fault));
    faults.push(fault);
    return reply.code(201).send({ data: fault });
  });

  app.get('/dev/faults/held', async () => ({ data: held }));

  app.delete<{ Querystring: { pathPrefix?: string } }>('/dev/faults', async (request, reply) => {
    const prefix = request.query.pathPrefix;
    for (let index = faults.length - 1; index >= 0; index -= 1) {
      if (prefix === undefined || faults[index]?.pathPrefix === prefix) faults.splice(index, 1);
    }
    if (faults.length === 0) held.length = 0;
    return reply.code(204).send();
  });
}

/** Request header that makes the stand-in carry a request out and then withhold its answer. */
export const WITHHOLD_HEADER = 'x-stand-in-withhold';
/** Names the answers withheld after their headers that one test may cut (`/dev/withheld-answers/cut`). */
export const WITHHOLD_TAG_HEADER = 'x-stand-in-withhold-tag';

/** The connections of answers held after their headers, by the tag their requests carried. */
export class WithheldAnswers {
  private readonly byTag = new Map<string, Set<Socket>>();

  hold(tag: string, socket: Socket): void {
    const sockets = this.byTag.get(tag) ?? new Set<Socket>();
    this.byTag.set(tag, sockets);
    sockets.add(socket);
    socket.once('close', () => {
      sockets.delete(socket);
      if (sockets.size === 0 && this.byTag.get(tag) === sockets) this.byTag.delete(tag);
    });
  }

  /** Ends the connections of the answers held under `tag` (what was sent stays sent); answers how many. */
  cut(tag: string): number {
    const sockets = [...(this.byTag.get(tag) ?? [])];
    for (const socket of sockets) socket.end();
    return sockets.length;
  }
}

/**
 * A request marked with `WITHHOLD_HEADER` is handled as usual (a save is stored), but its answer
 * never arrives whole: "before-headers" sends nothing, "after-headers" sends the status, the
 * headers and the first half of the body, then nothing more. The connection stays open until the
 * client gives up, as behind a proxy that stalls, or, for a request that also carries
 * `WITHHOLD_TAG_HEADER`, until a test cuts it: the answer then breaks off, as on a network that
 * fails mid-answer. Tests mark single requests (for example from a browser's request
 * interception), so other tests sharing the stand-in are not touched.
 */
export function withholdMarkedAnswers(app: FastifyInstance, withheld: WithheldAnswers): void {
  app.addHook('onSend', async (request, reply, payload) => {
    const mode = request.headers[WITHHOLD_HEADER];
    if (mode === 'before-headers') {
      await new Promise((resolve) => reply.raw.once('close', resolve));
      return payload;
    }
    if (mode !== 'after-headers' || (typeof payload !== 'string' && !Buffer.isBuffer(payload))) return payload;
    const body = Buffer.from(payload);
    const stalled = new PassThrough();
    stalled.write(body.subarray(0, Math.floor(body.length / 2)));
    reply.removeHeader('content-length');
    const tag = request.headers[WITHHOLD_TAG_HEADER];
    if (typeof tag === 'string' && tag !== '') withheld.hold(tag, request.raw.socket);
    return stalled;
  });
}

/** Test switch: cuts the answers held after their headers under a tag. */
export function registerWithheldAnswerControls(app: FastifyInstance, withheld: WithheldAnswers): void {
  app.post<{ Querystring: { tag?: string } }>('/dev/withheld-answers/cut', async (request, reply) => {
    const tag = request.query.tag;
    if (!tag) return reply.code(400).send(errorEnvelope(400, 'common.validation', 'Give the tag of the answers to cut.'));
    return { data: { cut: withheld.cut(tag) } };
  });
}
