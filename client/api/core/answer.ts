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

/** Checks an answer; `source` names it in the console when it does not fit. */
export function readAnswer<T>(schema: AnswerSchema<T>, value: unknown, source: string): T {
  const result = v.safeParse(schema, value);
  if (result.success) return result.output;
  const paths = result.issues.map((issue) => v.getDotPath(issue) ?? '(answer)');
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

/** A list; missing or null reads as empty. */
export const list = <T>(item: AnswerSchema<T>) => v.nullish(v.array(item), () => []);

/** Language code to text. */
export const texts = v.record(v.string(), v.string());
