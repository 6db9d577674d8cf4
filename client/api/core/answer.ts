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

function reportUnreadableRow(paths: readonly string[]): void {
  console.warn('[api] left out a row this version cannot read:', paths.join(', '));
}

/** One of `values`; another text fails in a way that leaves only its row out (`list`). */
export const known = <const T extends string>(values: readonly T[]): AnswerSchema<T> =>
  v.pipe(v.string(), v.picklist(values, UNKNOWN_VALUE));

const isOneOf = <T extends string>(values: readonly T[], value: string): value is T => (values as readonly string[]).includes(value);

/** An optional setting: missing, null or a value this version does not know reads as absent. */
export const maybeKnown = <const T extends string>(values: readonly T[]) =>
  v.pipe(
    v.nullish(v.string()),
    v.transform((value): T | undefined => {
      if (value === null || value === undefined) return undefined;
      if (isOneOf(values, value)) return value;
      reportUnknown(value, 'a setting');
      return undefined;
    }),
  );

/**
 * One of `values`; another text reads as `mark`, which its screen shows for what it is (a
 * speaker this version does not know is "other"; `null` says "not supported here").
 */
export const knownOr = <const T extends string, const M extends string | null>(values: readonly T[], mark: M) =>
  v.pipe(
    v.string(),
    v.transform((value): T | M => {
      if (isOneOf(values, value)) return value;
      reportUnknown(value, 'a field');
      return mark;
    }),
  );

/** A list of plain values: values this version does not know are dropped; missing reads as empty. */
export const knownList = <const T extends string>(values: readonly T[]) =>
  v.pipe(
    v.optional(v.array(v.string()), () => []),
    v.transform((items) =>
      items.filter((item): item is T => {
        if (isOneOf(values, item)) return true;
        reportUnknown(item, 'a list value');
        return false;
      }),
    ),
  );

function keepReadableRows<T>(item: AnswerSchema<T>) {
  return v.rawTransform<unknown[], T[]>(({ dataset, addIssue, NEVER }) => {
    const rows: T[] = [];
    const faults: v.BaseIssue<unknown>[][] = [];
    dataset.value.forEach((row, index) => {
      const result = v.safeParse(item, row);
      if (result.success) rows.push(result.output);
      else if (result.issues.every(isUnknownValueIssue)) reportUnknown(result.issues[0].input, 'a row');
      else faults.push(result.issues.map((issue) => ({ ...issue, message: [index, issuePath(issue)].filter((part) => part !== null).join('.') })));
    });
    if (faults.length === 0) return rows;
    // Rows of which not one could be read are an answer of another shape, not a list to show.
    if (rows.length === 0) {
      for (const issue of faults.flat()) addIssue({ input: issue.input, message: issue.message });
      return NEVER;
    }
    for (const issues of faults) reportUnreadableRow(issues.map((issue) => issue.message));
    return rows;
  });
}

/**
 * A list of rows that the answer must hold: `null` or nothing is not a list and fails the
 * answer, so a broken answer never reads as an empty collection. A row that cannot be read (a
 * value this version does not know, a field missing or of another type) is left out and named
 * in the console; only when no row at all could be read does the answer fail, for an empty list
 * in its place would claim that nothing is there.
 */
export const list = <T>(item: AnswerSchema<T>) => v.pipe(v.array(v.unknown()), keepReadableRows(item));

/** A list field the service may leave out when it has nothing for it (missing reads as empty; `null` fails). */
export const optionalList = <T>(item: AnswerSchema<T>) =>
  v.pipe(v.optional(v.array(v.unknown()), () => []), keepReadableRows(item));

/**
 * Entries by key (language code to text, to a translation): an entry that cannot be read is
 * left out, never the answer, whatever its key (`toString`, `valueOf`); the keys `__proto__`,
 * `constructor` and `prototype` are never taken.
 */
export const entries = <T>(value: AnswerSchema<T>) =>
  v.pipe(
    v.record(v.string(), v.unknown()),
    v.transform((input): Record<string, T> => {
      const kept: Array<[string, T]> = [];
      for (const [key, entry] of Object.entries(input)) {
        const result = v.safeParse(value, entry);
        if (result.success) kept.push([key, result.output]);
        else reportUnknown(key, 'an entry');
      }
      return Object.fromEntries(kept);
    }),
  );

/** Language code to text. */
export const texts = entries(v.string());
