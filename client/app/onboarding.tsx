import { PlaceholderScreen } from '@/shell';

export default function OnboardingRoute() {
  return <PlaceholderScreen route="onboarding" />;
}
