import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function PracticeQuickRoute() {
  return <PlaceholderScreen route="practice/quick" />;
}
