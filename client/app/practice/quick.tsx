import { QuickPracticeScreen } from '@/practice';

export default function PracticeQuickRoute() {
  return <QuickPracticeScreen />;
}
