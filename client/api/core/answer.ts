// Reading the service's answers: every answer is checked against a schema before any screen
// sees it. Extra fields pass (the service may add some); a missing or null optional field
// takes its default; anything else that does not fit fails with `UnreadableAnswerError`.
import * as v from 'valibot';

/** A schema whose checked output is `T`, whatever it accepts. */
export type AnswerSchema<T> = v.GenericSchema<unknown, T>;

/** The errors-table key of the failure; `toApiError` picks it up like a service code. */
export const UNREADABLE_ANSWER_CODE = 'unreadable_answer';

export class UnreadableAnswerError extends Error {
  readonly errorCode = UNREADABLE_ANSWER_CODE;
  /** Where the answer did not fit, as dotted paths (for the console, never for the learner). */
  readonly paths: readonly string[];

  constructor(paths: readonly string[]) {
    super('The service sent an answer this version cannot read.');
    this.name = 'UnreadableAnswerError';
    this.paths = paths;
  }
}

/** Where an issue lies, as a dotted path; a row's fault is reported by its list with the path inside the row as its message. */
function issuePath(issue: v.BaseIssue<unknown>): string | null {
  const where = v.getDotPath(issue);
  if (issue.type !== 'raw_transform') return where;
  return where ? `${where}.${issue.message}` : issue.message;
}

/** Checks an answer; `source` names it in the console when it does not fit. */
export function readAnswer<T>(schema: AnswerSchema<T>, value: unknown, source: string): T {
  const result = v.safeParse(schema, value);
  if (result.success) return result.output;
  const paths = result.issues.map((issue) => issuePath(issue) ?? '(answer)');
  console.warn(`[api] unreadable answer of ${source}:`, paths.join(', '));
  throw new UnreadableAnswerError(paths);
}

/** Missing or null reads as absent. */
export const maybe = <T>(schema: AnswerSchema<T>) =>
  v.pipe(
    v.nullish(schema),
    v.transform((value): T | undefined => value ?? undefined),
  );

/** Missing or null reads as null ("timestamp text or null"). */
export const orNull = <T>(schema: AnswerSchema<T>): AnswerSchema<T | null> => v.nullish(schema, null);

/** Missing or null reads as `fallback`. */
export const orDefault = <T extends string | number | boolean>(schema: AnswerSchema<T>, fallback: T) =>
  v.nullish(schema, fallback);

// A newer service may send values this version does not know (a new module, a new status).
// Such a value never makes a whole answer unreadable: a list of plain values drops it, a row
// holding it is left out of its list, an optional setting holding it reads as absent. Each
// distinct value is named in the console once.
const UNKNOWN_VALUE = 'quillo:unknown-value';
const reportedUnknown = new Set<string>();

function reportUnknown(value: unknown, what: string): void {
  const key = `${what}:${String(value)}`;
  if (reportedUnknown.has(key)) return;
  reportedUnknown.add(key);
  console.warn(`[api] left out ${what} holding a value this version does not know:`, value);
}

const isUnknownValueIssue = (issue: v.BaseIssue<unknown>) => issue.message === UNKNOWN_VALUE;

/** One of `values`; another text fails in a way that leaves only its row out (`list`). */
export const known = <const T extends string>(values: readonly T[]): AnswerSchema<T> =>
  v.pipe(v.string(), v.picklist(values, UNKNOWN_VALUE));

/** An optional setting: missing, null or a value this version does not know reads as absent. */
export const maybeKnown = <const T extends string>(values: readonly T[]) =>
  v.pipe(
    v.nullish(v.string()),
    v.transform((value): T | undefined => {
      if (value === null || value === undefined) return undefined;
      if ((values as readonly string[]).includes(value)) return value as T;
      reportUnknown(value, 'a setting');
      return undefined;
    }),
  );

/** A list of plain values: values this version does not know are dropped; missing reads as empty. */
export const knownList = <const T extends string>(values: readonly T[]) =>
  v.pipe(
    v.optional(v.array(v.string()), () => []),
    v.transform((items) =>
      items.filter((item): item is T => {
        if ((values as readonly string[]).includes(item)) return true;
        reportUnknown(item, 'a list value');
        return false;
      }),
    ),
  );

function keepReadableRows<T>(item: AnswerSchema<T>) {
  return v.rawTransform<unknown[], T[]>(({ dataset, addIssue, NEVER }) => {
    const rows: T[] = [];
    let failed = false;
    dataset.value.forEach((row, index) => {
      const result = v.safeParse(item, row);
      if (result.success) {
        rows.push(result.output);
      } else if (result.issues.every(isUnknownValueIssue)) {
        reportUnknown(result.issues[0].input, 'a row');
      } else {
        failed = true;
        for (const issue of result.issues) {
          const inner = issuePath(issue);
          addIssue({ input: issue.input, message: inner ? `${index}.${inner}` : String(index) });
        }
      }
    });
    return failed ? NEVER : rows;
  });
}

/**
 * A list of rows that the answer must hold: `null` or nothing is not a list and fails the
 * answer, so a broken answer never reads as an empty collection. A row that fails only by
 * holding a value this version does not know is left out; any other fault fails the answer.
 */
export const list = <T>(item: AnswerSchema<T>) => v.pipe(v.array(v.unknown()), keepReadableRows(item));

/** A list field the service may leave out when it has nothing for it (missing reads as empty; `null` fails). */
export const optionalList = <T>(item: AnswerSchema<T>) =>
  v.pipe(v.optional(v.array(v.unknown()), () => []), keepReadableRows(item));

/** Language code to text. */
export const texts = v.record(v.string(), v.string());
