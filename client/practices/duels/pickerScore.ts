import { toCorrectCount } from '@/api/practice';

/** A picker row's share of right answers and the accent it earns. */
export function pickerScore(totalScore: number | null | undefined, itemCount: number): { correct: number | null; ratio: number; accent: number } {
  const correct = toCorrectCount(totalScore, itemCount);
  const ratio = correct !== null && itemCount > 0 ? correct / itemCount : 0;
  return { correct, ratio, accent: ratio >= 0.67 ? 0 : ratio >= 0.34 ? 1 : 7 };
}
