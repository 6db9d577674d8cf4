import { PlaceholderScreen } from '@/shell';

export default function PracticeQuickRoute() {
  return <PlaceholderScreen route="practice/quick" />;
}
