import { useAnimationControls } from 'motion/react';
import { useEffect, useRef } from 'react';
import { useReducedMotion } from '@/design';

export interface VerdictLike {
  isCorrect: boolean;
}

/**
 * Answers a new verdict on the question card: a pulse when right, a shake when wrong.
 * Returns the animation controls for a motion element.
 */
export function useFeedbackAnimation(verdict: VerdictLike | null | undefined) {
  const controls = useAnimationControls();
  const reduced = useReducedMotion();
  const seen = useRef<VerdictLike | null>(null);

  useEffect(() => {
    if (!verdict || verdict === seen.current) return;
    seen.current = verdict;
    if (reduced) return;
    if (verdict.isCorrect) {
      void controls.start({ scale: [1, 1.06, 1], transition: { duration: 0.3, times: [0, 140 / 300, 1] } });
    } else {
      void controls.start({ x: [0, -8, 8, -6, 6, 0], transition: { duration: 0.275, ease: 'linear' } });
    }
  }, [verdict, controls, reduced]);

  return controls;
}
