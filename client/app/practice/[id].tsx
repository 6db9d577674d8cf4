import { PlaceholderScreen } from '@/shell';

export default function PracticeByIdRoute() {
  return <PlaceholderScreen route="practice/[id]" />;
}
