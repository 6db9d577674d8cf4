// Readers for an item's prompt. The service writes prompts, so every field is checked
// before a view relies on it.
import type { ChoiceOption, ExerciseItem, ExercisePrompt } from '@/api/practice';

export function promptOf(item: Pick<ExerciseItem, 'prompt'>): ExercisePrompt {
  const prompt = item.prompt;
  return typeof prompt === 'object' && prompt !== null && !Array.isArray(prompt) ? prompt : {};
}

export function textField(prompt: ExercisePrompt, name: string): string | undefined {
  const value = prompt[name];
  return typeof value === 'string' ? value : undefined;
}

export function numberField(prompt: ExercisePrompt, name: string): number | undefined {
  const value = prompt[name];
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

export function listField(prompt: ExercisePrompt, name: string): unknown[] {
  const value = prompt[name];
  return Array.isArray(value) ? value : [];
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** Options whose ids are strings; null when any entry is malformed. */
export function choiceOptions(prompt: ExercisePrompt): ChoiceOption[] | null {
  const options = listField(prompt, 'options');
  const valid: ChoiceOption[] = [];
  for (const option of options) {
    if (!isRecord(option) || typeof option.id !== 'string') return null;
    valid.push({ id: option.id, text: typeof option.text === 'string' ? option.text : '' });
  }
  return valid;
}

export function textList(prompt: ExercisePrompt, name: string): string[] {
  return listField(prompt, name).map((entry) => (typeof entry === 'string' ? entry : String(entry ?? '')));
}

export interface MatchingPair {
  vocabularyId: string;
  lemma: string;
  definition: string;
}

export interface SynonymPair {
  vocabularyId: string;
  lemma: string;
  options: string[];
}

export function matchingPairs(prompt: ExercisePrompt): MatchingPair[] {
  return listField(prompt, 'pairs')
    .filter(isRecord)
    .map((pair) => ({
      vocabularyId: String(pair.vocabularyId ?? ''),
      lemma: typeof pair.lemma === 'string' ? pair.lemma : '',
      definition: typeof pair.definition === 'string' ? pair.definition : '',
    }));
}

export function synonymPairs(prompt: ExercisePrompt): SynonymPair[] {
  return listField(prompt, 'pairs')
    .filter(isRecord)
    .map((pair) => ({
      vocabularyId: String(pair.vocabularyId ?? ''),
      lemma: typeof pair.lemma === 'string' ? pair.lemma : '',
      options: Array.isArray(pair.options) ? pair.options.filter((option): option is string => typeof option === 'string') : [],
    }));
}

/** The text of `correctAnswer` when it is one, else the empty text. */
export function correctAnswerText(correctAnswer: { correctAnswer?: unknown } | null | undefined): string {
  const value = correctAnswer?.correctAnswer;
  if (typeof value === 'string') return value;
  if (value === undefined || value === null) return '';
  return typeof value === 'object' ? JSON.stringify(value) : String(value);
}
