import { PlaceholderScreen } from '@/shell';

export default function DialogueByIdRoute() {
  return <PlaceholderScreen route="dialogue/[id]" />;
}
