import { PracticeSessionScreen } from '@/practice';

export default function PracticeByIdRoute() {
  return <PracticeSessionScreen />;
}
