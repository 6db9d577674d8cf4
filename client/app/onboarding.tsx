import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function OnboardingRoute() {
  return <PlaceholderScreen route="onboarding" />;
}
