import type { ContentReport } from '@/api/account';

export type ReportTarget =
  | { targetType: 'vocabulary'; targetId: string; word: string; pronunciation?: string; level?: string }
  | { targetType: 'exercise_item'; targetId: string; exerciseType: string; promptExcerpt: string };

export type ReportIssue = ContentReport['issueType'];

export interface ReportIssueOption {
  key: ReportIssue;
  icon: string;
  labelKey: string;
  label: string;
}

export const WORD_REPORT_ISSUES: readonly ReportIssueOption[] = [
  { key: 'definition', icon: 'book-open', labelKey: 'report.issue.definition', label: 'Definition' },
  { key: 'pronunciation', icon: 'volume-high', labelKey: 'report.issue.pronunciation', label: 'Pronunciation' },
  { key: 'example', icon: 'quote-left', labelKey: 'report.issue.example', label: 'Example Sent.' },
  { key: 'synonyms', icon: 'arrows-left-right', labelKey: 'report.issue.synonyms', label: 'Synonyms' },
  { key: 'level', icon: 'chart-simple', labelKey: 'report.issue.level', label: 'Level' },
  { key: 'other', icon: 'circle-question', labelKey: 'report.issue.other', label: 'Other' },
];

export const EXERCISE_REPORT_ISSUES: readonly ReportIssueOption[] = [
  { key: 'question_incorrect', icon: 'circle-exclamation', labelKey: 'report.issue.questionIncorrect', label: 'Question Wrong' },
  { key: 'answer_key_incorrect', icon: 'key', labelKey: 'report.issue.answerKeyIncorrect', label: 'Answer Key Wrong' },
  { key: 'unclear_instructions', icon: 'message', labelKey: 'report.issue.unclearInstructions', label: 'Unclear Instructions' },
  { key: 'technical_issue', icon: 'bug', labelKey: 'report.issue.technicalIssue', label: 'Technical Issue' },
  { key: 'other', icon: 'circle-question', labelKey: 'report.issue.other', label: 'Other' },
];

export function reportIssuesFor(target: ReportTarget): readonly ReportIssueOption[] {
  return target.targetType === 'vocabulary' ? WORD_REPORT_ISSUES : EXERCISE_REPORT_ISSUES;
}

export function canSendReport(issue: ReportIssue | null, description: string): boolean {
  return issue !== null && description.trim() !== '';
}

/**
 * The request body: description as typed, the suggestion only when it says something.
 * Null when the report cannot be sent, or when the issue does not belong to the target.
 */
export function buildReport(
  target: ReportTarget,
  issue: ReportIssue | null,
  description: string,
  suggestion: string,
): ContentReport | null {
  if (issue === null || !canSendReport(issue, description)) return null;
  if (!reportIssuesFor(target).some((option) => option.key === issue)) return null;
  const extra = suggestion.trim() !== '' ? { suggestion } : {};
  if (target.targetType === 'vocabulary') {
    return {
      targetType: 'vocabulary',
      targetId: target.targetId,
      targetSnapshot: { word: target.word, pronunciation: target.pronunciation, level: target.level },
      issueType: issue as Extract<ContentReport, { targetType: 'vocabulary' }>['issueType'],
      description,
      ...extra,
    };
  }
  return {
    targetType: 'exercise_item',
    targetId: target.targetId,
    targetSnapshot: { exerciseType: target.exerciseType, promptExcerpt: target.promptExcerpt },
    issueType: issue as Extract<ContentReport, { targetType: 'exercise_item' }>['issueType'],
    description,
    ...extra,
  };
}
