import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function PracticeByIdRoute() {
  return <PlaceholderScreen route="practice/[id]" />;
}
