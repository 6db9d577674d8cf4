import { lazy, Suspense } from 'react';
import { useTranslation } from 'react-i18next';
import { useShownOnce } from '@/hooks/useShownOnce';
import { stepCopyOf, stepKeyOf, type TourName, type TourStep } from './tours';
import type { HelpGuide } from './useHelpGuide';

export interface HelpGuideTourProps {
  guide: HelpGuide;
  tour: TourName;
  steps: readonly TourStep[];
}

// Most visits show no tour: its overlay is fetched the first time one is shown.
const SpotlightTour = lazy(() => import('@/design/kit/SpotlightTour').then((module) => ({ default: module.SpotlightTour })));

/** Draws a screen's tour over the targets it registered, with the texts of the "onboarding" table. */
export function HelpGuideTour({ guide, tour, steps }: HelpGuideTourProps) {
  const { t } = useTranslation('onboarding');
  if (!useShownOnce(guide.isVisible)) return null;
  const spotlightSteps = steps.map((step) => {
    const key = stepKeyOf(step);
    const copy = stepCopyOf(step);
    return { key, title: t(`${tour}.${copy}.title`), body: t(`${tour}.${copy}.body`), rect: guide.rects[key] };
  });
  return (
    <Suspense fallback={null}>
      <SpotlightTour
        visible={guide.isVisible}
        steps={spotlightSteps}
        onFinish={guide.finish}
        onSkipAll={guide.skipForSession}
        onNeverShowAgain={guide.disableGuide}
        onStepShown={guide.revealStep}
        skipAllLabel={t('tour.skipAll')}
        neverLabel={t('tour.never')}
        backLabel={t('back')}
        nextLabel={t('tour.next')}
        doneLabel={t('tour.done')}
      />
    </Suspense>
  );
}
