import { useTranslation } from 'react-i18next';
import { SpotlightTour } from '@/design';
import { stepCopyOf, stepKeyOf, type TourName, type TourStep } from './tours';
import type { HelpGuide } from './useHelpGuide';

export interface HelpGuideTourProps {
  guide: HelpGuide;
  tour: TourName;
  steps: readonly TourStep[];
}

/** Draws a screen's tour over the targets it registered, with the texts of the "onboarding" table. */
export function HelpGuideTour({ guide, tour, steps }: HelpGuideTourProps) {
  const { t } = useTranslation('onboarding');
  const spotlightSteps = steps.map((step) => {
    const key = stepKeyOf(step);
    const copy = stepCopyOf(step);
    return { key, title: t(`${tour}.${copy}.title`), body: t(`${tour}.${copy}.body`), rect: guide.rects[key] };
  });
  return (
    <SpotlightTour
      visible={guide.isVisible}
      steps={spotlightSteps}
      onFinish={guide.finish}
      onSkipAll={guide.skipForSession}
      onNeverShowAgain={guide.disableGuide}
      onStepShown={guide.revealStep}
      skipAllLabel={t('tour.skipAll')}
      neverLabel={t('tour.never')}
    />
  );
}
