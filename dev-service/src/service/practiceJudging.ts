// How the stand-in judges an answer. Written once; the API tests reuse these rules.
import type { Solution } from '../fixtures/practice.ts';

export interface SubmittedAnswer {
  answer?: unknown;
  selectedOptionId?: unknown;
  pairs?: unknown;
}

/** Trimmed, inner blanks collapsed, case-folded. */
export function normaliseTypedAnswer(text: string): string {
  return text.trim().replace(/\s+/gu, ' ').toLocaleLowerCase('und');
}

function submittedPairs(value: unknown): Map<string, string> | null {
  if (!Array.isArray(value)) return null;
  const pairs = new Map<string, string>();
  for (const entry of value) {
    if (typeof entry !== 'object' || entry === null) return null;
    const { vocabularyId, submittedValue } = entry as Record<string, unknown>;
    if (typeof vocabularyId !== 'string' || typeof submittedValue !== 'string') return null;
    pairs.set(vocabularyId, submittedValue);
  }
  return pairs;
}

/**
 * Whether an answer is right. Anything malformed or empty (`{}`, `{answer: ""}`) is simply
 * wrong, never refused: a skipped item still counts as answered.
 */
export function judgeAnswer(solution: Solution, submitted: SubmittedAnswer): boolean {
  switch (solution.kind) {
    case 'text': {
      if (typeof submitted.answer !== 'string' || submitted.answer.trim() === '') return false;
      const typed = normaliseTypedAnswer(submitted.answer);
      return [solution.answer, ...(solution.alsoRight ?? [])].some((right) => normaliseTypedAnswer(right) === typed);
    }
    case 'option':
      return typeof submitted.selectedOptionId === 'string' && submitted.selectedOptionId === solution.correctOptionId;
    case 'pairs': {
      const pairs = submittedPairs(submitted.pairs);
      if (!pairs || pairs.size !== solution.pairs.length) return false;
      return solution.pairs.every((pair) => pairs.get(pair.vocabularyId) === pair.correctValue);
    }
  }
}

/** The `correctAnswer` object of an attempt's answer. */
export function correctAnswerOf(solution: Solution): Record<string, unknown> {
  switch (solution.kind) {
    case 'text':
      return { correctAnswer: solution.answer };
    case 'option':
      return { correctOptionId: solution.correctOptionId };
    case 'pairs':
      return { pairs: solution.pairs.map((pair) => ({ ...pair })) };
  }
}
