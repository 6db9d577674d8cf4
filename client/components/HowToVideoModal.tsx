import { lazy, Suspense } from 'react';
import { useShownOnce } from '@/hooks/useShownOnce';
import type { HowToVideoModalProps } from './HowToVideoOverlay';

// The video overlay is fetched the first time a learner opens it, not with the screen.
const HowToVideoOverlay = lazy(() => import('./HowToVideoOverlay').then((module) => ({ default: module.HowToVideoOverlay })));

export function HowToVideoModal(props: HowToVideoModalProps) {
  if (!useShownOnce(props.visible)) return null;
  return (
    <Suspense fallback={null}>
      <HowToVideoOverlay {...props} />
    </Suspense>
  );
}
