// Test switch: rewrites the `data` of every successful JSON answer under /v1/ one hostile way,
// so client tests can see what a service that sends odd data does to each screen. On for every
// learner with HOSTILE_ANSWERS=<way>, or for one learner through PUT /dev/hostile-answers/{email}.
// Error answers, streamed answers and the `pagination` member stay as they are.
//
// The ways, applied to every value under `data`, at any depth:
// - nulls:   every text, number and truth value becomes null; objects and lists keep their shape.
// - types:   a text becomes its length (a number), a number its decimal text, a truth value the
//            text "true" or "false"; a list of plain values becomes its values joined by ","
//            (one text); lists of objects stay lists, null stays null.
// - missing: every member whose value is null, false, an empty text or an empty list is left
//            out, the way a service leaves out an optional field it has nothing for.
// - markup:  every text gets HOSTILE_MARKUP appended: an attribute break-out, an image whose
//            error handler runs HOSTILE_SCRIPT, and a script element running it.
// - urls:    every web address (a text starting with http:// or https://) and every text in a
//            member whose name ends in url, uri, href, link, src, image or avatar (any case)
//            becomes HOSTILE_URL.
// Members named in `keep` are left as they are in every way (a test keeps its learner onboarded
// with ["onboardingCompletedAt"]).
import type { FastifyInstance } from 'fastify';
import type { TestUser } from '../identity/users.ts';
import { errorEnvelope } from './envelope.ts';

export const HOSTILE_WAYS = ['nulls', 'types', 'missing', 'markup', 'urls'] as const;
export type HostileWay = (typeof HOSTILE_WAYS)[number];

/** The page-global counter that script from hostile data increments. */
export const HOSTILE_FLAG = '__quilloHostileScriptRan';
export const HOSTILE_SCRIPT = `window.${HOSTILE_FLAG}=(window.${HOSTILE_FLAG}||0)+1`;
export const HOSTILE_MARKUP = `"'><img src=x onerror="${HOSTILE_SCRIPT}"><script>${HOSTILE_SCRIPT}</script>`;
export const HOSTILE_URL = `javascript:${HOSTILE_SCRIPT}`;

export interface HostileSetting {
  way: HostileWay;
  keep: ReadonlySet<string>;
}

const URL_MEMBER = /(?:url|uri|href|link|src|image|avatar)$/i;
const WEB_ADDRESS = /^https?:\/\//i;

type Plain = string | number | boolean;
const isPlain = (value: unknown): value is Plain => ['string', 'number', 'boolean'].includes(typeof value);

function rewritePlain(value: Plain, way: HostileWay, member: string | null): unknown {
  switch (way) {
    case 'nulls':
      return null;
    case 'types':
      if (typeof value === 'string') return value.length;
      return String(value);
    case 'markup':
      return typeof value === 'string' ? `${value}${HOSTILE_MARKUP}` : value;
    case 'urls':
      return typeof value === 'string' && (WEB_ADDRESS.test(value) || (member !== null && URL_MEMBER.test(member))) ? HOSTILE_URL : value;
    case 'missing':
      return value;
  }
}

const isEmpty = (value: unknown) => value === null || value === false || value === '' || (Array.isArray(value) && value.length === 0);

/** One value rewritten; `member` is the name of the member that holds it (null inside a list). */
export function rewriteValue(value: unknown, setting: HostileSetting, member: string | null = null): unknown {
  const { way, keep } = setting;
  if (Array.isArray(value)) {
    if (way === 'types' && value.length > 0 && value.every(isPlain)) return value.join(',');
    return value.map((item) => rewriteValue(item, setting, null));
  }
  if (value !== null && typeof value === 'object') {
    const rewritten: Record<string, unknown> = {};
    for (const [name, item] of Object.entries(value)) {
      if (keep.has(name)) rewritten[name] = item;
      else if (!(way === 'missing' && isEmpty(item))) rewritten[name] = rewriteValue(item, setting, name);
    }
    return rewritten;
  }
  return isPlain(value) ? rewritePlain(value, way, member) : value;
}

/** A serialised answer rewritten, or the same text when it is not a `{data}` answer. */
export function rewriteAnswerText(text: string, setting: HostileSetting): string {
  let answer: unknown;
  try {
    answer = JSON.parse(text);
  } catch {
    return text;
  }
  if (answer === null || typeof answer !== 'object' || !('data' in answer)) return text;
  return JSON.stringify({ ...answer, data: rewriteValue(answer.data, setting, 'data') });
}

function parseWay(value: unknown): HostileWay | null {
  return HOSTILE_WAYS.find((way) => way === value) ?? null;
}

/**
 * The setting for every learner from HOSTILE_ANSWERS (a way) and HOSTILE_KEEP (member names,
 * separated by commas); an unknown way is answered as the error text.
 */
export function hostileSettingFromEnvironment(way: string | undefined, keep: string | undefined): HostileSetting | null | string {
  if (way === undefined || way === '') return null;
  const parsed = parseWay(way);
  if (!parsed) return `HOSTILE_ANSWERS must be one of ${HOSTILE_WAYS.join(', ')}, got "${way}"`;
  const names = (keep ?? '').split(',').map((name) => name.trim()).filter((name) => name !== '');
  return { way: parsed, keep: new Set(names) };
}

export class HostileAnswers {
  private readonly byLearner = new Map<string, HostileSetting>();

  constructor(private readonly everyone: HostileSetting | null = null) {}

  settingFor(email: string): HostileSetting | null {
    return this.byLearner.get(email.toLowerCase()) ?? this.everyone;
  }

  set(email: string, setting: HostileSetting): void {
    this.byLearner.set(email.toLowerCase(), setting);
  }

  clear(email: string): void {
    this.byLearner.delete(email.toLowerCase());
  }
}

/** Rewrites the answers of the /v1/ routes registered in `v1`; call inside that plugin. */
export function rewriteHostileAnswers(v1: FastifyInstance, hostile: HostileAnswers): void {
  v1.addHook('onSend', async (request, reply, payload) => {
    // Unset when the bearer was refused: that answer is an error and stays as it is.
    const learner = request.learner as TestUser | undefined;
    const setting = learner ? hostile.settingFor(learner.email) : null;
    if (!setting || typeof payload !== 'string') return payload;
    if (reply.statusCode < 200 || reply.statusCode > 299) return payload;
    if (!String(reply.getHeader('content-type') ?? '').includes('application/json')) return payload;
    return rewriteAnswerText(payload, setting);
  });
}

/** PUT /dev/hostile-answers/{email} {way, keep?} turns a way on for one learner; DELETE turns it off. */
export function registerHostileAnswerControls(app: FastifyInstance, hostile: HostileAnswers): void {
  app.put<{ Params: { email: string } }>('/dev/hostile-answers/:email', async (request, reply) => {
    const { way, keep } = (request.body ?? {}) as { way?: unknown; keep?: unknown };
    const parsed = parseWay(way);
    if (!parsed) return reply.code(400).send(errorEnvelope(400, 'common.validation', `way must be one of ${HOSTILE_WAYS.join(', ')}.`));
    if (keep !== undefined && !(Array.isArray(keep) && keep.every((name) => typeof name === 'string'))) {
      return reply.code(400).send(errorEnvelope(400, 'common.validation', 'keep must be a list of member names.'));
    }
    hostile.set(request.params.email, { way: parsed, keep: new Set(keep ?? []) });
    return reply.code(204).send();
  });
  app.delete<{ Params: { email: string } }>('/dev/hostile-answers/:email', async (request, reply) => {
    hostile.clear(request.params.email);
    return reply.code(204).send();
  });
}
